// Chests on the floor: finding them, picking their locks, their traps and what falls out of them.
#pragma once

#include "foundation/types.h"

// The first chest on the grid's pile; 0 when there is none.
s16 chest_at(int y, int x);
// Chests around and under the player: with trapped_only those with a trap the player knows of, else
// those not yet emptied. The last one's grid is left in (y, x).
int count_adjacent_chests(int* y, int* x, bool trapped_only);

// Each returns "more": TRUE when a failure asks for another try.
bool open_chest(int y, int x, s16 o_idx);
bool disarm_chest(int y, int x, s16 o_idx);
// The chest's trap goes off (nothing for an untrapped or disarmed chest).
void chest_set_off_trap(int y, int x, s16 o_idx);
// The chest's contents, by its size and level, fall around it; it is left empty and known.
void chest_drop_contents(int y, int x, s16 o_idx);
