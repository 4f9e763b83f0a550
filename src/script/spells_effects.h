// The spells package's effect functions, registered in the package's order: the first run (teleports to
// detect_treasure), the second (detect_objects_gold to fire_wave), the third (fire_cloud to
// destroy_traps_touch) and, last, get_pos_player.
#pragma once

#include <lua.hpp>

void bind_spells_effects_first(lua_State* L);
void bind_spells_effects_second(lua_State* L);
void bind_spells_effects_third(lua_State* L);
void bind_spells_get_pos_player(lua_State* L);
