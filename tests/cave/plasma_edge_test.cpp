// One edge of an area's fractal, built alone, is the edge the whole build makes, and leaves the quick
// generator where the whole build leaves it, also when a word is drawn again inside a skipped part.
#include <gtest/gtest.h>

#include <vector>

#include "cave/cave_grid.h"
#include "cave/wilderness.h"
#include "foundation/random.h"
#include "support/cave_fixture.h"

namespace {

// The quick generator's state that many steps before the one given.
u32 quick_state_before(u32 state, int steps) {
    // A forward step is state * 1103515245 + 12345 modulo 2^32, so going back needs the
    // multiplier's inverse. An odd number is its own inverse in the lowest 3 bits, and each round
    // below doubles the correct bits: 6, 12, 24, then all 32. The fifth round changes nothing
    // more.
    u32 inverse = 1103515245u;
    for (int i = 0; i < 5; i++)
        inverse *= 2u - 1103515245u * inverse;
    // Undoes one step in reverse order: first the addend, then the multiplication. Unsigned
    // wraparound supplies the modulus.
    for (int i = 0; i < steps; i++)
        state = (state - 12345u) * inverse;
    return state;
}

void start_area(u32 seed) {
    // The corners are drawn from the same quick stream as the heights, so two builds match only if
    // both start here with the same seed and corner order.
    Rand_quick = TRUE;
    Rand_value = seed;
    for (int y : {WILD_AREA_TOP, WILD_AREA_BOTTOM})
        for (int x : {WILD_AREA_LEFT, WILD_AREA_RIGHT})
            cave_grid[y][x].feat = static_cast<byte>(rand_div_int(18));
}

std::vector<int> edge_of(plasma_edge_side side) {
    std::vector<int> heights;
    bool row = side == PLASMA_EDGE_TOP || side == PLASMA_EDGE_BOTTOM;
    int line = side == PLASMA_EDGE_TOP      ? WILD_AREA_TOP
               : side == PLASMA_EDGE_BOTTOM ? WILD_AREA_BOTTOM
               : side == PLASMA_EDGE_LEFT   ? WILD_AREA_LEFT
                                            : WILD_AREA_RIGHT;
    // Both ends are included, so each corner belongs to two edges.
    for (int i = row ? WILD_AREA_LEFT : WILD_AREA_TOP; i <= (row ? WILD_AREA_RIGHT : WILD_AREA_BOTTOM); i++)
        heights.push_back(row ? cave_grid[line][i].feat : cave_grid[i][line].feat);
    return heights;
}

} // namespace

TEST(PlasmaEdge, EachEdgeAloneIsTheWholeBuildsEdge) {
    cave_fixture fx;
    std::vector<u32> seeds;
    for (u32 s = 0; s < 60; s++)
        seeds.push_back(s * 2654435761u);
    // A word at 0xFFFFFFF0 and above is drawn again: place one early, in the middle and near the end.
    for (int steps : {40, 9000, 35000, 69000})
        seeds.push_back(quick_state_before(0xFFFFFFF7u, steps));
    for (u32 seed : seeds) {
        // The vector copies row pointers, not rows, so the fill reaches the real grids. It has to
        // come before start_area, which would otherwise lose its corners.
        for (auto& row : std::vector<cave_type*>(cave_grid, cave_grid + MAX_HGT))
            for (int x = 0; x < MAX_WID; x++)
                row[x].feat = WILD_AREA_FILL;
        start_area(seed);
        plasma_divide(WILD_AREA_LEFT, WILD_AREA_TOP, WILD_AREA_RIGHT, WILD_AREA_BOTTOM, 17, 1);
        // Where the whole build leaves the generator; building one edge must consume the same
        // number of words, counting any drawn again.
        u32 whole_end = Rand_value;
        std::vector<int> whole[4];
        for (int side = 0; side < 4; side++)
            whole[side] = edge_of(plasma_edge_side(side));
        for (int side = 0; side < 4; side++) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " side " << side);
            // Whatever an earlier build left in the grids does not matter.
            for (int y = 0; y < MAX_HGT; y++)
                for (int x = 0; x < MAX_WID; x++)
                    cave_grid[y][x].feat = static_cast<byte>((y * 7 + x * 3 + side) % 18);
            // Starting again with the same seed also writes the corners over the leftover heights.
            start_area(seed);
            plasma_divide_edge(plasma_edge_side(side), 17, 1);
            EXPECT_EQ(Rand_value, whole_end);
            EXPECT_EQ(edge_of(plasma_edge_side(side)), whole[side]);
        }
    }
    Rand_quick = FALSE;
}

TEST(RandDivisor, DrawsAndSkipsAreThoseOfRandDivInt) {
    // Covers ranges of one or less, powers of two and their neighbours, and both sides of 1 << 28.
    const s32 ranges[] = {-5, 0, 1, 2, 3, 7, 18, 100, 1000, 65537, (1 << 20) + 3, 1 << 28, (1 << 28) + 1};
    for (bool quick : {true, false})
        for (s32 m : ranges)
            for (int before : {0, 1, 3, 8, 13}) {
                SCOPED_TRACE(testing::Message()
                             << "quick " << quick << " m " << m << " reject after " << before);
                rand_divisor r = rand_div_prepare(m);
                u32 start = quick_state_before(0xFFFFFFFEu, before);
                Rand_quick = quick;
                rand_seed_state(start);
                // Copied after seeding, so reset can return both generators to one starting point
                // for every comparison.
                rand_state_type main_start = rand_state_table;
                auto reset = [&] {
                    Rand_value = start;
                    rand_state_table = main_start;
                };
                reset();
                std::vector<s32> plain;
                for (int i = 0; i < 40; i++)
                    plain.push_back(rand_div_int(m));
                u32 plain_quick = Rand_value;
                // The main generator is compared by the word at its current index.
                u32 plain_main = rand_state_table.state[rand_state_table.index];
                reset();
                std::vector<s32> drawn;
                for (int i = 0; i < 40; i++)
                    drawn.push_back(rand_div_draw(r));
                EXPECT_EQ(drawn, plain);
                // The lengths put the redrawn word before, at and after the end of the skip.
                // Skipping n and drawing 40 - n must end where 40 plain draws do; for n = 40 only
                // the end states are compared.
                for (u32 n : {0u, 1u, 7u, 8u, 9u, 17u, 40u}) {
                    reset();
                    rand_div_skip(r, n);
                    for (u32 i = n; i < 40; i++)
                        EXPECT_EQ(rand_div_draw(r), plain[i]) << "after skipping " << n;
                    EXPECT_EQ(Rand_value, plain_quick);
                    EXPECT_EQ(rand_state_table.state[rand_state_table.index], plain_main);
                }
            }
    // The switch is global, so it is turned off again for the tests that follow.
    Rand_quick = FALSE;
}
