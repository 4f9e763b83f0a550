// The magic of each object category once its power is chosen: weapons, armour, jewellery, the rest.
#pragma once

#include "objects/object_type.h"

void apply_magic_weapon(object_type* o_ptr, int lev, int power);
void apply_magic_armour(object_type* o_ptr, int lev, int power);
void apply_magic_jewel(object_type* o_ptr, int lev, int power);
void apply_magic_other(object_type* o_ptr, int lev, int power);
// Potion, scroll and device trap kits carry no to-hit or to-damage.
void clear_trapkit_bonus(object_type* o_ptr);
