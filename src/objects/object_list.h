// The list of objects on the level and in monsters' hands.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

// max_o_idx records (set from the module's limits); index 0 is never used.
extern u16 max_o_idx;
extern object_type* o_list;

// One past the highest slot in use.
extern s16 o_max;
// Deletes every object of the level; o_max becomes 1.
void wipe_o_list();
// Deletes every object on the grid (never on the level's border).
void delete_object(int y, int x);
// A free slot of o_list, 0 when the list is full.
s16 o_pop();
