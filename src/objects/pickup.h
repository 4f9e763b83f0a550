// Picking up what lies on the player's grid: ammunition into the quiver, gold at once, the rest asked.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

// After a move and by the pick-up command: pickup true picks up, false only reports.
void player_pickup(bool pickup);
// Picks up one floor object into the pack or the quiver.
void object_pickup(int o_idx);
// Adds the object on top of what its equipment slot holds; the slot or -1.
int add_to_quiver(object_type* o_ptr);
void pickup_ammo_to_quiver();
// False when carrying the object as well would slow the player more than now.
bool pickup_weight_ok(const object_type* o_ptr);
bool item_tester_pickup(const object_type* o_ptr);
