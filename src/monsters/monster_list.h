// The list of monsters on the level.
#pragma once

#include "foundation/types.h"

// Records in m_list (set from the module's limits); index 0 is never used.
extern u16 max_m_idx;
