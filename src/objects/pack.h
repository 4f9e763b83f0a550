// The pack and the equipment as the player subsystem uses them.
#pragma once

#include "foundation/types.h"

// Merges stacks that can merge.
void combine_pack();
// Puts the pack in its sorted order.
void reorder_pack();
// Takes the item in the slot off into the pack (or onto the floor) and says so.
void inven_takeoff(int slot, int amount, bool force);
// Total weight of pack and equipment, in tenth-pounds.
s32 calc_total_weight();
