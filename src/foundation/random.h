// The engine's random numbers: a lagged additive main generator with a savable state, and a quick
// linear congruential mode for content that must come out the same from a stored seed.
#pragma once

#include "foundation/types.h"

#define RAND_DEG 63

// The main generator's state, saved and restored whole by the savefile.
struct rand_state_type {
    u32 state[RAND_DEG];
    u16 index;  // 0..62
};

extern rand_state_type rand_state_table;
extern byte Rand_quick;            // nonzero: draws use the quick generator
extern u32 Rand_value;             // the quick generator's state

void rand_seed_state(u32 seed);
s32 rand_div_int(s32 m);
s32 rand_mod_int(s32 m);
s16 rand_normal(s32 mean, s32 sd);
s32 damroll(s32 num, s32 sides);
s32 maxroll(s32 num, s32 sides);

inline s32 randint(s32 m) { return rand_div_int(m) + 1; }
inline s32 rand_range(s32 a, s32 b) { return a + rand_div_int(b - a + 1); }
inline s32 rand_spread(s32 a, s32 d) { return a + rand_div_int(2 * d + 1) - d; }
