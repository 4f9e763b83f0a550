// The list of objects on the level and in monsters' hands.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

// max_o_idx records (set from the module's limits); index 0 is never used.
extern u16 max_o_idx;
extern object_type* o_list;
// One past the highest slot in use (1 when the level has no object).
extern s16 o_max;
