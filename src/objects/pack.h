// The player's pack and equipment: counts, merging and sorting, taking off and dropping.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

// Filled pack slots (0..23) and filled equipment slots.
extern s16 pack_item_count;
extern s16 equip_item_count;

// Sum of number × weight over every slot, in tenths of a pound.
s32 calc_total_weight();
void inven_item_describe(int item);
void inven_item_charges_msg(int item);
// Changes the slot's count by num, kept within 0..255.
void inven_item_increase(int item, int num);
// Removes the slot's object when its count is 0; true when it did.
bool inven_item_optimize(int item);
bool inven_carry_okay(const object_type* o_ptr);
// Puts a copy into the pack, merged or in sorted place (final: the first empty slot); the slot or -1.
s16 inven_carry(object_type* o_ptr, bool final);
void combine_pack();
void reorder_pack();
// Takes amt items off an equipment slot; the pack slot they went to, or -1 (to the floor, or nothing).
s16 inven_takeoff(int item, int amt, bool force_drop);
// Drops amt items of a pack or equipment slot near (y, x).
void inven_drop(int item, int amt, int y, int x, bool silent);
// A corpse in the pack has rotted away; its remains (skull, skeleton) take its place.
void decompose_inven_corpse(int item);

// Whether o goes before j in the pack order; o_value is o's value, computed once by the caller.
bool object_goes_before(const object_type* o_ptr, s32 o_value, const object_type* j_ptr);
