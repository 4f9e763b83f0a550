// The list of objects on the level and in monsters' hands.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

// max_o_idx records (set from the module's limits); index 0 is never used.
extern u16 max_o_idx;
extern object_type* o_list;

// Removes the object from its pile or hoard and empties its slot.
void delete_object_idx(int o_idx);
