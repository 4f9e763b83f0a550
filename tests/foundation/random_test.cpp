// Random numbers: golden quick-mode values, the saved state, edge cases and rough distributions.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "foundation/random.h"

namespace {
struct quick_mode {
    byte old_quick = Rand_quick;
    u32 old_value = Rand_value;
    explicit quick_mode(u32 seed) { Rand_quick = TRUE; Rand_value = seed; }
    ~quick_mode() { Rand_quick = old_quick; Rand_value = old_value; }
};

void main_mode(u32 seed) {
    Rand_quick = FALSE;
    rand_state_table.index = 0;
    rand_seed_state(seed);
}
}  // namespace

TEST(random, quick_mode_golden_sequence) {
    quick_mode q(0);
    std::vector<s32> got;
    for (int i = 0; i < 5; i++) got.push_back(rand_div_int(100));
    EXPECT_EQ(got, (std::vector<s32>{0, 82, 65, 83, 5}));
    Rand_value = 0;
    rand_mod_int(1000);
    EXPECT_EQ(Rand_value, 12345u);  // the first quick word
}

TEST(random, seeding_zero_starts_from_12345) {
    // Seed 0: state[1] is 12345 before mixing; after mixing the sequence is fixed by seed and index.
    main_mode(0);
    s32 a = rand_div_int(1000000);
    main_mode(0);
    EXPECT_EQ(rand_div_int(1000000), a);
}

TEST(random, saved_state_continues_the_identical_sequence) {
    main_mode(1234);
    for (int i = 0; i < 100; i++) rand_div_int(77);
    rand_state_type saved = rand_state_table;
    std::vector<s32> first;
    for (int i = 0; i < 200; i++) first.push_back(rand_div_int(1000));
    rand_state_table = saved;
    std::vector<s32> second;
    for (int i = 0; i < 200; i++) second.push_back(rand_div_int(1000));
    EXPECT_EQ(first, second);
}

TEST(random, quick_draws_leave_the_main_state_alone) {
    main_mode(99);
    rand_state_type before = rand_state_table;
    {
        quick_mode q(5);
        for (int i = 0; i < 50; i++) rand_div_int(10);
        damroll(3, 6);
    }
    EXPECT_EQ(std::memcmp(&before, &rand_state_table, sizeof before), 0);
    // And the same seed gives the same quick results whatever the main state.
    std::vector<s32> a, b;
    { quick_mode q(777); for (int i = 0; i < 20; i++) a.push_back(rand_div_int(50)); }
    main_mode(4242);
    { quick_mode q(777); for (int i = 0; i < 20; i++) b.push_back(rand_div_int(50)); }
    EXPECT_EQ(a, b);
}

TEST(random, edge_cases_draw_nothing) {
    quick_mode q(31);
    struct { s32 m; } ms[] = {{0}, {1}, {-5}};
    for (auto c : ms) {
        SCOPED_TRACE(c.m);
        EXPECT_EQ(rand_div_int(c.m), 0);
        EXPECT_EQ(rand_mod_int(c.m), 0);
    }
    EXPECT_EQ(rand_normal(10, 0), 10);
    EXPECT_EQ(Rand_value, 31u);
    EXPECT_EQ(damroll(3, 0), 3);
    EXPECT_EQ(damroll(3, 1), 3);
    EXPECT_EQ(damroll(0, 6), 0);
    EXPECT_EQ(damroll(-2, 6), 0);
    EXPECT_EQ(maxroll(3, 6), 18);
}

TEST(random, huge_ranges_are_safe) {
    // Scripts may pass any m; past 2^28 the scaled divisor would be zero.
    quick_mode q(8);
    for (s32 m : {1 << 28, (1 << 28) + 1, 1 << 29, 0x7fffffff}) {
        SCOPED_TRACE(m);
        for (int i = 0; i < 100; i++) {
            s32 r = rand_div_int(m);
            EXPECT_GE(r, 0);
            EXPECT_LT(r, m);
        }
    }
}

TEST(random, extreme_arguments_do_not_overflow) {
    quick_mode q(5);
    // An offset that is a multiple of 2^16 leaves the 16-bit mean where it was.
    for (int i = 0; i < 200; i++) EXPECT_EQ(rand_normal(7, 1 << 25), 7);
    for (int i = 0; i < 50; i++) {
        s32 r = rand_range(-5, 0x7fffffff);
        EXPECT_EQ(r, -5) << "a span past 32 bits counts as empty";
        r = rand_range(0x7ffffff0, 0x7fffffff);
        EXPECT_GE(r, 0x7ffffff0);
        r = rand_spread(-2147483647 - 1, 3);
        (void)r;
    }
}

TEST(random, distributions) {
    main_mode(2024);
    int counts[6] = {};
    for (int i = 0; i < 60000; i++) counts[rand_div_int(6)]++;
    for (int c : counts) EXPECT_NEAR(c, 10000, 400);
    int within = 0;
    for (int i = 0; i < 20000; i++) {
        s16 v = rand_normal(0, 64);
        if (v >= -64 && v <= 64) within++;
    }
    EXPECT_NEAR(within / 20000.0, 0.68, 0.03);
    for (int i = 0; i < 1000; i++) {
        s32 r = rand_range(5, 8);
        EXPECT_GE(r, 5);
        EXPECT_LE(r, 8);
        s32 s = rand_spread(10, 2);
        EXPECT_GE(s, 8);
        EXPECT_LE(s, 12);
        EXPECT_GE(randint(3), 1);
    }
}

namespace {
// Both generators' whole state, put back when a test is done with it.
struct generator_kept {
    byte quick = Rand_quick;
    u32 value = Rand_value;
    rand_state_type table = rand_state_table;
    ~generator_kept() {
        Rand_quick = quick;
        Rand_value = value;
        rand_state_table = table;
    }
};

// The quick state whose next word is w: the step is state * a + c, and a is odd, so it has an inverse.
u32 quick_state_before(u32 w) {
    const u32 a = 1103515245u;
    u32 inverse = a;
    for (int i = 0; i < 5; i++)
        inverse *= 2 - a * inverse;
    return (w - 12345u) * inverse;
}

template <s32 M> void expect_fixed_draws_alike(bool quick) {
    SCOPED_TRACE(testing::Message() << "M " << M << (quick ? ", quick" : ", main"));
    Rand_quick = quick;
    Rand_value = 4711;
    rand_state_table.index = 0;
    rand_seed_state(4711);
    const generator_kept start;
    std::vector<s32> plain, fixed;
    for (int i = 0; i < 3000; i++)
        plain.push_back(rand_div_int(M));
    const u32 plain_value = Rand_value;
    const rand_state_type plain_table = rand_state_table;
    Rand_value = start.value;
    rand_state_table = start.table;
    for (int i = 0; i < 3000; i++)
        fixed.push_back(rand_div_fixed<M>());
    EXPECT_EQ(fixed, plain);
    EXPECT_EQ(Rand_value, plain_value);
    EXPECT_EQ(std::memcmp(&rand_state_table, &plain_table, sizeof plain_table), 0);
}
}  // namespace

// The level generators draw through rand_div_fixed: a divisor worked out differently must not change a
// single number, nor leave the generator elsewhere (levels are remade from their seeds).
TEST(random, fixed_divisors_draw_exactly_as_rand_div_int) {
    generator_kept kept;
    for (bool quick : {true, false}) {
        expect_fixed_draws_alike<2>(quick);
        expect_fixed_draws_alike<4>(quick);
        expect_fixed_draws_alike<10>(quick);
        expect_fixed_draws_alike<100>(quick);
        expect_fixed_draws_alike<128>(quick);
        expect_fixed_draws_alike<1000>(quick);
        expect_fixed_draws_alike<(1 << 28)>(quick);
    }
}

// Every grid's mana is a normal draw: the quicker search of its table must give what the eight-step
// search gave for every one of the 32768 words' tops, and the same run of draws from a seed.
TEST(random, normal_draws_keep_their_values_for_every_word) {
    generator_kept kept;
    Rand_quick = TRUE;
    u64 hash = 1469598103934665603ull;
    long sum = 0;
    const struct {
        int t, value;
    } samples[] = {{0, 0}, {1, 0}, {100, 0}, {20000, -55}, {32700, -197}, {32767, -255}};
    for (int t = 0; t < 32768; t++) {
        Rand_value = quick_state_before(u32(t) << 17);
        s16 v = rand_normal(0, 64);
        sum += v < 0 ? -v : v;
        hash = (hash ^ u16(v)) * 1099511628211ull;
        for (const auto& s : samples)
            if (s.t == t) {
                EXPECT_EQ(v, s.value) << "t " << t;
            }
    }
    EXPECT_EQ(sum, 1673003);
    EXPECT_EQ(hash, 14574712927956539362ull);
    Rand_quick = FALSE;
    rand_state_table.index = 0;
    rand_seed_state(2026);
    hash = 1469598103934665603ull;
    for (int i = 0; i < 5000; i++)
        hash = (hash ^ u16(rand_normal(100, 30))) * 1099511628211ull;
    EXPECT_EQ(hash, 6192671798249061913ull);
}
