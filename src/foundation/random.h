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

// The next word of whichever generator is in use. Inline: the level generators draw several words for
// every grid, and a call around each costs as much as the step.
inline u32 rand_word() {
    if (Rand_quick) return Rand_value = Rand_value * 1103515245u + 12345u;
    u16 i = rand_state_table.index;
    u16 j = (i == RAND_DEG - 1) ? 0 : static_cast<u16>(i + 1);
    rand_state_table.state[j] += rand_state_table.state[i];
    rand_state_table.index = j;
    return rand_state_table.state[j];
}

s32 rand_div_int(s32 m);

// rand_div_int(M) for an M fixed in the source: the same words and the same numbers, but both of its
// divisions are known when compiling and become shifts or multiplications. For the draws made per grid.
template <s32 M> inline s32 rand_div_fixed() {
    static_assert(M > 1 && M <= (1 << 28), "rand_div_int itself covers the other divisors");
    constexpr u32 d = (1u << 28) / static_cast<u32>(M);
    for (;;) {
        u32 r = (rand_word() >> 4) / d;
        if (r < static_cast<u32>(M)) return static_cast<s32>(r);
    }
}
s32 rand_mod_int(s32 m);
s16 rand_normal(s32 mean, s32 sd);
s32 damroll(s32 num, s32 sides);
s32 maxroll(s32 num, s32 sides);

// rand_div_int(m) for one m drawn many times: the same numbers from the same generator, with the
// divisions worked out once.
struct rand_divisor {
    s32 m;
    u32 d;     // 2^28 / m, the scale of a draw
    u64 limit; // words at or above it are drawn again
    u64 magic; // w * magic >> shift is w / d for every w below 2^28
    int shift;
    bool plain; // m <= 1 or m > 2^28: left to rand_div_int
};
rand_divisor rand_div_prepare(s32 m);
s32 rand_div_draw(const rand_divisor& r);
// Moves the generator on exactly as far as that many draws would.
void rand_div_skip(const rand_divisor& r, u32 draws);

inline s32 randint(s32 m) { return rand_div_int(m) + 1; }
// Worked with 32-bit wrap-around, so extreme arguments from scripts never overflow.
inline s32 rand_range(s32 a, s32 b) {
    return static_cast<s32>(u32(a) + u32(rand_div_int(static_cast<s32>(u32(b) - u32(a) + 1u))));
}
inline s32 rand_spread(s32 a, s32 d) {
    return static_cast<s32>(u32(a) + u32(rand_div_int(static_cast<s32>(2u * u32(d) + 1u))) - u32(d));
}
