// The player package's record views: the player record in two halves, the race and subrace records.
#pragma once

#include <lua.hpp>

void open_player_record_part_one(lua_State* L);
void open_player_record_part_two(lua_State* L);
void open_player_race_records(lua_State* L);
