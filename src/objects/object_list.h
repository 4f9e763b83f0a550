// The list of objects on the level and in monsters' hands.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

// max_o_idx records (set from the module's limits); index 0 is never used.
extern u16 max_o_idx;
extern object_type* o_list;

// One past the highest slot in use, and the number of objects in use.
extern s16 o_max;
extern s16 o_cnt;

// Frees size slots by removing the least important objects, then packs the list; 0 only packs.
void compact_objects(int size);
// Deletes every object of the level; o_max becomes 1.
void wipe_o_list();
// Deletes every object on the grid (never on the level's border).
void delete_object(int y, int x);
