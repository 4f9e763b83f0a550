// Value tests of the player package's god arguments.
#include "script/player_arg_checks.h"

#include "gamedata/startup_tables.h"

namespace {

bool god(lua_State* L, int pos) {
    const s32 g = bind_to_s32(L, pos);
    return g >= 0 && g < max_gods;
}

bool god_or_all(lua_State* L, int pos) {
    return bind_to_s32(L, pos) == GOD_ALL || god(L, pos);
}

} // namespace

const bind_arg_check arg_god{god, "god"};
const bind_arg_check arg_god_or_all{god_or_all, "god"};
