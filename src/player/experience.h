// Experience: gaining and losing it.
#pragma once

#include "foundation/types.h"

// Stand-ins until experience is built: the amount is added or taken, never below 0.
void gain_exp(s32 amount);
void lose_exp(s32 amount);
