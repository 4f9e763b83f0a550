// Sides: whom monsters fight.
#pragma once

#include "monsters/monster_type.h"

// -1 hostile, 0 neutral, 1 friendly.
int is_friend(const monster_type* m);
