// Small integer helpers: counting bits and scaling values.
#pragma once

#include "foundation/types.h"

// The number of set bits of a 32-bit word.
int bit_count32(u32 x);
// d + a × (c − d) / b; d when b is 0.
s32 value_scale(s32 a, s32 b, s32 c, s32 d);
// a × c / b; 0 when b is 0.
s32 rescale(s32 a, s32 b, s32 c);
