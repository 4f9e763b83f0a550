// The effects on the player that scripts may call, under their engine names.
#pragma once

#include <lua.hpp>

void bind_player_effect_names(lua_State* L);
