// Spells aimed in a direction.
#pragma once

#include "magic/effect_types.h"

// A ball of radius rad (at most 16) at the far end of the direction, or at the current target for
// direction 5; true when the player noticed anything.
bool fire_ball(int typ, int dir, int dam, int rad);

// Turns the first wall in the direction to mud; whether the player noticed anything.
bool wall_to_mud(int dir);
