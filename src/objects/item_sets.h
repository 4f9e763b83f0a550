// Item sets: the bonuses a set's worn pieces give together.
#pragma once

#include "foundation/types.h"

// ORs the set's bonus flags for the pieces worn into the six words; false when the artifact is in no
// set or the piece is not worn.
bool item_set_flags(int a_idx, int set, u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp);
