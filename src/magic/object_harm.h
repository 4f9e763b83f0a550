// What the elements do to carried and floor objects, and potions shattering.
#pragma once

#include "foundation/types.h"

struct object_type;

// Whether the element can destroy an object of this class (by tval alone; ignore flags and artifacts are
// the callers' to test).
bool acid_hurts_object(const object_type* o);
bool elec_hurts_object(const object_type* o);
bool fire_hurts_object(const object_type* o);
bool cold_hurts_object(const object_type* o);

// A potion of this sval broken at (y, x) by `who`: its ball (if it has one) is thrown there. True when
// the shattering itself shows what the potion was.
bool potion_smash_effect(int who, int y, int x, int sval);

// A blast an object sets off where it lies (a shattered potion, an exploding corpse): project as the
// engine does, except that a chain of such blasts stops at a fixed depth, so piles of potions cannot
// recurse without end. False when it stopped.
bool project_from_object(int who, int rad, int y, int x, int dam, int typ, u32 flg);
