// The script summon test: the script function that chooses the races of a SUMMON_LUA summon.
#include "script/summon_test.h"

#include <string>

#include "foundation/script_host.h"
#include "foundation/types.h"

namespace {

std::string summon_lua_function;

} // namespace

void summon_lua_set_function(const char* name) {
    summon_lua_function = name ? name : "";
}

bool summon_lua_function_exists() {
    return !summon_lua_function.empty() && script_has_function(summon_lua_function.c_str());
}

bool summon_lua_okay(int r_idx) {
    s32 answer = 0;
    if (!call_lua(summon_lua_function.c_str(), "(d)", "d", r_idx, &answer)) return false;
    return answer != 0;
}
