// The map services scripts may call.
#pragma once

#include <lua.hpp>

void bind_cave_names(lua_State* L);
