// The main and quick generators, and the draws built on them.
#include "foundation/random.h"

rand_state_type rand_state_table = {};
byte Rand_quick = TRUE;
u32 Rand_value = 0;

// Entry i is about 32768 * erf((i + 1/2) / (64 * sqrt 2)): the share of a normal distribution
// within (i + 1/2)/64 standard deviations of the mean.
static const s16 rand_normal_table[256] = {
    206,   613,   1022,  1430,  1838,  2245,  2652,  3058,  3463,  3867,  4271,  4673,  5075,  5475,  5874,  6271,
    6667,  7061,  7454,  7845,  8234,  8621,  9006,  9389,  9770,  10148, 10524, 10898, 11269, 11638, 12004, 12367,
    12727, 13085, 13440, 13792, 14140, 14486, 14828, 15168, 15504, 15836, 16166, 16492, 16814, 17133, 17449, 17761,
    18069, 18374, 18675, 18972, 19266, 19556, 19842, 20124, 20403, 20678, 20949, 21216, 21479, 21738, 21994, 22245,
    22493, 22737, 22977, 23213, 23446, 23674, 23899, 24120, 24336, 24550, 24759, 24965, 25166, 25365, 25559, 25750,
    25937, 26120, 26300, 26476, 26649, 26818, 26983, 27146, 27304, 27460, 27612, 27760, 27906, 28048, 28187, 28323,
    28455, 28585, 28711, 28835, 28955, 29073, 29188, 29299, 29409, 29515, 29619, 29720, 29818, 29914, 30007, 30098,
    30186, 30272, 30356, 30437, 30516, 30593, 30668, 30740, 30810, 30879, 30945, 31010, 31072, 31133, 31192, 31249,
    31304, 31358, 31410, 31460, 31509, 31556, 31601, 31646, 31688, 31730, 31770, 31808, 31846, 31882, 31917, 31950,
    31983, 32014, 32044, 32074, 32102, 32129, 32155, 32180, 32205, 32228, 32251, 32273, 32294, 32314, 32333, 32352,
    32370, 32387, 32404, 32420, 32435, 32450, 32464, 32477, 32490, 32503, 32515, 32526, 32537, 32548, 32558, 32568,
    32577, 32586, 32595, 32603, 32611, 32618, 32625, 32632, 32639, 32645, 32651, 32657, 32662, 32667, 32672, 32677,
    32682, 32686, 32690, 32694, 32698, 32702, 32705, 32708, 32711, 32714, 32717, 32720, 32722, 32725, 32727, 32729,
    32731, 32733, 32735, 32737, 32739, 32740, 32742, 32743, 32745, 32746, 32747, 32748, 32749, 32750, 32751, 32752,
    32753, 32754, 32755, 32756, 32757, 32757, 32758, 32758, 32759, 32760, 32760, 32761, 32761, 32761, 32762, 32762,
    32763, 32763, 32763, 32764, 32764, 32764, 32764, 32765, 32765, 32765, 32765, 32766, 32766, 32766, 32766, 32767,
};

static u32 rand_main_step() {
    u16 i = rand_state_table.index;
    u16 j = (i == RAND_DEG - 1) ? 0 : static_cast<u16>(i + 1);
    rand_state_table.state[j] += rand_state_table.state[i];
    rand_state_table.index = j;
    return rand_state_table.state[j];
}

void rand_seed_state(u32 seed) {
    rand_state_table.state[0] = seed;
    for (int i = 1; i < RAND_DEG; i++)
        rand_state_table.state[i] = rand_state_table.state[i - 1] * 1103515245u + 12345u;
    // The mixing starts from whatever index is current, as stored games expect.
    for (int i = 0; i < 10 * RAND_DEG; i++) rand_main_step();
}

rand_divisor rand_div_prepare(s32 m) {
    constexpr u32 span = 1u << 28;
    rand_divisor r{};
    r.m = m;
    r.plain = m <= 1 || static_cast<u32>(m) > span;
    if (r.plain) return r;
    r.d = span / static_cast<u32>(m);
    r.limit = (u64(m) * r.d) << 4;
    // Rounded up at 28 + ceil(log2 d) bits, the quotient of every 28-bit word comes out exact.
    int l = 0;
    while ((u64(1) << l) < r.d)
        l++;
    r.shift = 28 + l;
    r.magic = ((u64(1) << r.shift) + r.d - 1) / r.d;
    return r;
}

s32 rand_div_draw(const rand_divisor& r) {
    if (r.plain) return rand_div_int(r.m);
    for (;;) {
        u32 w = rand_word();
        if (w < r.limit) return static_cast<s32>(((u64(w >> 4)) * r.magic) >> r.shift);
    }
}

namespace {

// The quick generator's step applied k times is one affine map: state * a + c.
struct quick_jump {
    u32 a[8], c[8]; // k = 1 .. 8
    constexpr quick_jump() : a(), c() {
        u32 pa = 1, pc = 0;
        for (int k = 0; k < 8; k++) {
            pa = pa * 1103515245u;
            pc = pc * 1103515245u + 12345u;
            a[k] = pa;
            c[k] = pc;
        }
    }
};
constexpr quick_jump quick_jumps;

// Eight quick steps at once, when none of the eight words would be drawn again.
bool quick_skip_eight(const rand_divisor& r) {
    bool redraw = false;
    for (int k = 0; k < 8; k++)
        redraw |= (quick_jumps.a[k] * Rand_value + quick_jumps.c[k]) >= r.limit;
    if (redraw) return false;
    Rand_value = quick_jumps.a[7] * Rand_value + quick_jumps.c[7];
    return true;
}

} // namespace

void rand_div_skip(const rand_divisor& r, u32 draws) {
    if (r.plain && r.m <= 1) return;
    while (draws) {
        if (Rand_quick && !r.plain && draws >= 8 && quick_skip_eight(r)) {
            draws -= 8;
            continue;
        }
        rand_div_draw(r);
        draws--;
    }
}

s32 rand_div_int(s32 m) {
    if (m <= 1) return 0;
    constexpr u32 span = 1u << 28;
    if (static_cast<u32>(m) > span) {
        // Past 2^28 the scaled divisor would be 0: combine two draws instead (scripts may ask for any m).
        // The first word is the high half: named in turn, as the order of an expression's two draws is
        // the compiler's to choose.
        u64 high = rand_word() >> 4;
        u64 low = rand_word() >> 4;
        u64 w = (high << 28) | low;
        return static_cast<s32>(w % static_cast<u64>(m));
    }
    u32 d = span / static_cast<u32>(m);
    for (;;) {
        u32 r = (rand_word() >> 4) / d;
        if (r < static_cast<u32>(m)) return static_cast<s32>(r);
    }
}

s32 rand_mod_int(s32 m) {
    if (m <= 1) return 0;
    return static_cast<s32>((rand_word() >> 4) % static_cast<u32>(m));
}

namespace {

// How many entries of the table lie below v (the index of the first one not below it, as the last entry
// is the largest t).
constexpr int normal_entries_below(s32 v) {
    int n = 0;
    while (n < 256 && rand_normal_table[n] < v)
        n++;
    return n;
}

// For each span of 128 values of t, the entries below its start, and below the next span's; most spans
// hold no entry or one, so the answer is found from two looks instead of a search.
struct normal_spans {
    u8 below[257];
    constexpr normal_spans() : below() {
        for (int b = 0; b <= 256; b++)
            below[b] = static_cast<u8>(b == 256 ? 255 : normal_entries_below(b * 128));
    }
};
constexpr normal_spans normal_span_table;

// The first entry not below t: the level generator draws one of these for every grid's mana, and a
// search of eight dependent steps was most of the draw. The few spans of the table's flat tail that
// hold several entries take that search, in fixed steps without a branch on the data.
int first_normal_entry_not_below(s32 t) {
    int span = t >> 7;
    int low = normal_span_table.below[span], high = normal_span_table.below[span + 1];
    if (high - low <= 1) return low + (high > low && rand_normal_table[low] < t);
    low = 0;
    for (int step = 128; step; step >>= 1)
        low += (rand_normal_table[low + step - 1] < t) ? step : 0;
    return low;
}

} // namespace

s16 rand_normal(s32 mean, s32 sd) {
    s16 m16 = static_cast<s16>(mean);
    if (sd < 1) return m16;
    // rand_div_int(32768) without its division: 2^28 / 32768 is a power of two, so it is this shift.
    s32 t = static_cast<s32>(rand_word() >> 17);
    int low = first_normal_entry_not_below(t);
    // The product is worked in 64 bits: a wide deviation must not overflow before it is cut to 16.
    s64 offset = static_cast<s64>(sd) * low / 64;
    if (rand_div_fixed<100>() < 50) return static_cast<s16>(m16 - offset);
    return static_cast<s16>(m16 + offset);
}

s32 damroll(s32 num, s32 sides) {
    s16 n = static_cast<s16>(num), s = static_cast<s16>(sides);
    s32 sum = 0;
    for (int i = 0; i < n; i++) sum += rand_div_int(s) + 1;
    return sum;
}

s32 maxroll(s32 num, s32 sides) {
    return static_cast<s32>(static_cast<s16>(num)) * static_cast<s16>(sides);
}
