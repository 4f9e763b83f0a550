// Small integer helpers. Products are worked in 64 bits, and a divisor of 0 (scripts pass any
// numbers) gives the value with no scaled part instead of a crash.
#include "foundation/number_helpers.h"

#include <bit>

int bit_count32(u32 x) {
    return std::popcount(x);
}

s32 value_scale(s32 a, s32 b, s32 c, s32 d) {
    if (b == 0) return d;
    return static_cast<s32>(d + static_cast<s64>(a) * (static_cast<s64>(c) - d) / b);
}

s32 rescale(s32 a, s32 b, s32 c) {
    if (b == 0) return 0;
    return static_cast<s32>(static_cast<s64>(a) * c / b);
}
