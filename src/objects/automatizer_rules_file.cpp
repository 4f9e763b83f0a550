// Reading the player's rules file. The file is data the rule editor writes as script text, but anyone
// may hand one over: it runs with only the two rule-building calls in reach, never as a full script.
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>

#include "foundation/colors.h"
#include "foundation/files.h"
#include "foundation/messages.h"
#include "foundation/script_host.h"
#include "objects/automatizer.h"

namespace {

// A hundred thousand rules take 14 MB; anything far past that is not a rules file.
constexpr off_t RULES_FILE_MAX = 64L * 1024 * 1024;

const char* const rule_building_calls[] = {"rule_node", "automatizer_add_rule"};

bool read_rules_text(const char* path, std::string* text) {
    struct stat st {};
    if (stat(path, &st) != 0) return false;
    if (!S_ISREG(st.st_mode) || st.st_size > RULES_FILE_MAX) {
        cmsg_printf(TERM_VIOLET, "The rules file %s is not a file of rules: it is not read.", path);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The chunk's only globals: the calls the editor's file uses, as the module's scripts define them.
void push_rules_environment(lua_State* L) {
    lua_newtable(L);
    for (const char* name : rule_building_calls) {
        lua_getglobal(L, name);
        if (lua_isfunction(L, -1))
            lua_setfield(L, -2, name);
        else
            lua_pop(L, 1);
    }
}

} // namespace

bool automatizer_load_rules(const char* dir, const char* file) {
    char path[1024];
    if (path_build(path, sizeof path, dir, file) != 0) return false;
    std::string text;
    if (!read_rules_text(path, &text)) return false;
    lua_State* L = script_host_state();
    script_stack_guard guard(L);
    std::string chunk_name = std::string("@") + path;
    // Text only: precompiled chunks are not checked by the interpreter and can break it.
    if (luaL_loadbufferx(L, text.data(), text.size(), chunk_name.c_str(), "t") != LUA_OK) {
        std::string error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "cannot load the rules file";
        lua_pop(L, 1);
        script_alert(L, error.c_str());
        return true;
    }
    push_rules_environment(L);
    lua_setupvalue(L, -2, 1);
    script_pcall(L, 0, 0);
    return true;
}
