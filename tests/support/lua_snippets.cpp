/*
 * Runs Lua code on the caller's state and turns its results or its error into one string, so that
 * tables of snippets can be checked by plain comparison, with fail_f building the expected text
 * for argument errors.
 */
#include "support/lua_snippets.h"

#include <gtest/gtest.h>

std::string run_lua(lua_State* L, const std::string& code) {
    int top = lua_gettop(L);
    std::string out;
    if (luaL_loadstring(L, code.c_str()) != LUA_OK || lua_pcall(L, 0, LUA_MULTRET, 0) != LUA_OK) {
        out = std::string("error: ") + lua_tostring(L, -1);
    } else {
        for (int i = top + 1; i <= lua_gettop(L); i++) {
            if (i > top + 1) out += ",";
            out += luaL_tolstring(L, i, nullptr);
            // luaL_tolstring also pushes its string; left there, it would raise lua_gettop and the
            // loop would never end.
            lua_pop(L, 1);
        }
    }
    // Drops results or error message, so the caller's stack is as before.
    lua_settop(L, top);
    return out;
}

void run_table(lua_State* L, std::initializer_list<snippet> cases) {
    for (const snippet& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(run_lua(L, c.code), c.expected);
    }
}

std::string fail_f(const char* fn, int pos, const char* provided, const char* expected) {
    return std::string("error: error in function '") + fn + "'.\n     argument #" + std::to_string(pos) +
           " is '" + provided + "'; '" + expected + "' expected.\n";
}
