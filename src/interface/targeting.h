// The player's target, the direction prompts and the ordering of grids by distance.
#pragma once

#include "foundation/types.h"

// 0 no target; > 0 the targeted monster's index in m_list; -1 a location target.
extern s16 target_who;
extern s16 target_row, target_col;

#define LOOK_GRIDS_MAX 16384
// The interesting grids of the look and target loop, nearest first.
extern s16 look_grid_count;
extern byte look_grid_y[LOOK_GRIDS_MAX];
extern byte look_grid_x[LOOK_GRIDS_MAX];

// "unhurt" ... "almost dead", or the words for a non-living monster.
const char* monster_health_word(int m_idx);
// Whether the monster can be targeted: visible, reachable by a projection, not friendly.
bool target_able(int m_idx);
// Whether the target is still valid; a monster target's grid is refreshed.
bool target_okay();

// The sort hooks for the look list (u the column array, v the row array): by distance from the player.
bool compare_grid_distance(void* u, void* v, int a, int b);
void swap_grid_pair(void* u, void* v, int a, int b);
// The nearest list entry strictly in the direction (dy, dx) from (y1, x1), or -1.
s16 pick_grid_in_direction(int y1, int x1, int dy, int dx);

// Asks for a direction or the target (5); false on Escape, with *dp 0.
bool get_aim_dir(int* dp);
// Asks for a plain direction; false on Escape, with *dp 0.
bool get_rep_dir(int* dp);
// A free cursor over the panel; true when the player confirmed a point.
bool tgt_pt(int* x, int* y);
