// The numeric settings of the options menu that have no other home.
#pragma once

#include "foundation/types.h"

// 0..9: hit points below this many tenths of the maximum are a warning.
extern byte hp_warn_level;
