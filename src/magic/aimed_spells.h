// Spells aimed in a direction.
#pragma once

#include "magic/effect_types.h"

// A ball of radius rad (at most 16) at the far end of the direction, or at the current target for
// direction 5; true when the player noticed anything.
bool fire_ball(int typ, int dir, int dam, int rad);
// Traps spring up on the grids around the player; true when the player noticed anything.
bool trap_creation();
// Destroys the doors and traps next to the player; true when the player noticed anything.
bool destroy_doors_touch();
