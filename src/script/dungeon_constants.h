// The dungeon package's constant families, registered in the package's order.
#pragma once

#include <lua.hpp>

// Grid bits, feature numbers and the two dungeon flag words.
void bind_grid_and_flag_constants(lua_State* L);
// Map size, town numbering and the terrain kinds.
void bind_map_constants(lua_State* L);
