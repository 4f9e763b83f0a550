// The list of objects on the level and in monsters' hands: slots, piles, deletion, compaction, wiping.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

// max_o_idx records (set from the module's limits); index 0 is never used, k_idx 0 marks a free slot.
extern u16 max_o_idx;
extern object_type* o_list;
// One past the highest slot handed out since the last wipe; starts at 1.
extern s16 o_max;
// Live objects in the list.
extern s16 o_cnt;

// Item index: 0..51 a slot of the player's inventory_real, -i slot i of o_list. Null for an index that
// names neither (a free list slot inside the list is returned; its k_idx is 0).
object_type* get_object(int item);

// A free slot counted as live, or 0 when none is left ("Too many objects!" once the level is built).
s16 o_pop();
// A copy of the object in slot o_idx, lying at (y, x) first on that grid's pile.
void place_object_copy_on_pile(s16 o_idx, const object_type* o, int y, int x);
// Unlinks the object from its monster's hoard or its grid's pile, without wiping it.
void excise_object_idx(int o_idx);
// Unlinks, redraws its grid if it lay on the floor, wipes it and counts it gone.
void delete_object_idx(int o_idx);
// Deletes the whole pile of an inner grid.
void delete_object(int y, int x);
// Moves an object to another slot; every pile link and hoard or grid head naming it follows.
void move_object_slot(int i1, int i2);
// Frees at least size objects where that many can go (0 only closes the holes at the top).
void compact_objects(int size);
// Empties the list at a level change, releasing unknown artifacts that may be made again.
void wipe_o_list();

// Makes an artifact object's artifact available again: its random-artifact record, its artifact
// kind's mark or its fixed artifact's count; nothing for any other object.
void object_release_artifact(const object_type* o_ptr);
