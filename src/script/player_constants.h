// The player package's constant families, registered in the package's order between its records.
#pragma once

#include <lua.hpp>

// Stats, the subrace save slot, sexes, race flags and the pending-work bits.
void bind_player_state_constants(lua_State* L);
void bind_body_constants(lua_State* L);
void bind_spellbinder_constants(lua_State* L);
void bind_shield_constants(lua_State* L);
void bind_food_constants(lua_State* L);
void bind_god_constants(lua_State* L);
void bind_power_constants(lua_State* L);
void bind_winner_constants(lua_State* L);
