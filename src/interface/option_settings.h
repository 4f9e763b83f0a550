// The numeric settings of the options menu. Stand-in until the options menu is built: the hit-point
// warning is off (0 tenths).
#pragma once

#include "foundation/types.h"

// 0..9: hit points below this many tenths of the maximum are a warning.
extern byte hp_warn_level;
