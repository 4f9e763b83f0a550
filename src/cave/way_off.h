// The ways off a level and whether the player can walk to one.
#pragma once

#include "cave/cave_grid.h"

// A staircase, a shaft or a way on: a feature the stair commands leave the level by.
bool feat_is_way_off(int feat);
// Open ground the player can walk onto, or a door he can open.
bool grid_lets_player_through(int y, int x);
// Whether open ground or a door lies beside the grid.
bool grid_has_way_out(int y, int x);
// Whether any way off lies on the level at all.
bool level_has_way_off();
// Marks in on_path the grids of one shortest walk from the player to the nearest way off, both ends
// included, and clears every other mark; false, with no mark, when no way off is in reach.
bool mark_walk_to_way_off(bool (&on_path)[MAX_HGT][MAX_WID]);
// Whether the player can walk to a way off from where he stands.
bool way_off_in_reach();
// Moves the player to a random free floor grid he can step off and walk to a way off from; false,
// with the player left where he was, when there is none.
bool move_player_within_reach_of_way_off();
