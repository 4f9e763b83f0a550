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
// Worked with 32-bit wrap-around, so extreme arguments from scripts never overflow.
inline s32 rand_range(s32 a, s32 b) {
    return static_cast<s32>(u32(a) + u32(rand_div_int(static_cast<s32>(u32(b) - u32(a) + 1u))));
}
inline s32 rand_spread(s32 a, s32 d) {
    return static_cast<s32>(u32(a) + u32(rand_div_int(static_cast<s32>(2u * u32(d) + 1u))) - u32(d));
}
