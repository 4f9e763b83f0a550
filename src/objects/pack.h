// The pack and the equipment as the player subsystem uses them.
#pragma once

#include "foundation/types.h"

struct object_type;

// Merges stacks that can merge.
void combine_pack();
// Puts the pack in its sorted order.
void reorder_pack();
// Takes the item in the slot off into the pack (or onto the floor) and says so.
void inven_takeoff(int slot, int amount, bool force);
// Total weight of pack and equipment, in tenth-pounds.
s32 calc_total_weight();
// Puts a copy of the object into the pack, stacking when it can; the slot, -1 when the pack is full.
int inven_carry(const object_type* o, bool final);
