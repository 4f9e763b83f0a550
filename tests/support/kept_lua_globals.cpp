// Script globals put back as they were.
#include "support/kept_lua_globals.h"

#include <lua.hpp>

#include "foundation/script_host.h"

kept_lua_globals::kept_lua_globals(std::initializer_list<const char*> names) {
    for (const char* name : names)
        keep(name);
}

void kept_lua_globals::keep(const char* name) {
    lua_State* L = script_host_state();
    lua_getglobal(L, name);
    // A nil value gets LUA_REFNIL, which reads back as nil.
    kept.emplace_back(name, luaL_ref(L, LUA_REGISTRYINDEX));
}

kept_lua_globals::~kept_lua_globals() {
    lua_State* L = script_host_state();
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, it->second);
        lua_setglobal(L, it->first.c_str());
        luaL_unref(L, LUA_REGISTRYINDEX, it->second);
    }
}
