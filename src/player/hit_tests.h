// The hit test shared by blows and missiles, and the two critical-hit rules.
#pragma once

#include "foundation/types.h"

bool test_hit_norm(int chance, int ac, bool visible);
bool test_hit_fire(int chance, int ac, bool visible);
// The damage of a missile after a possible critical hit.
s16 critical_missile(int weight, int plus, int dam);
// The damage of a blow after a possible critical hit; was_critical tells whether there was one.
s16 critical_melee(int weight, int plus, int dam, int tval, bool* was_critical);
