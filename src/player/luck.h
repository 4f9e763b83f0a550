// The player's current luck mapped onto a range.
#pragma once

#include "foundation/types.h"

// min when the current luck is below -30; else min + (min(luck, 30) + 30) x (max - min) / 60.
s32 luck(s32 min, s32 max);
