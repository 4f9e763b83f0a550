// The view table: its grids, links and slope masks.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "cave/grid_tests.h"
#include "cave/view_table.h"

namespace {
int bit_count(u32 w) {
    return __builtin_popcount(w);
}
int slope_bits(const view_grid_type& e) {
    return bit_count(e.bits_0) + bit_count(e.bits_1) + bit_count(e.bits_2) + bit_count(e.bits_3);
}
} // namespace

TEST(ViewTable, HoldsEveryGridOfTheOctantOnce) {
    std::set<std::pair<int, int>> grids;
    for (const view_grid_type& e : view_table) {
        EXPECT_LE(e.y, e.x);
        EXPECT_EQ(e.d, distance(0, 0, e.y, e.x));
        EXPECT_LE(e.d, MAX_SIGHT);
        grids.insert({e.y, e.x});
    }
    EXPECT_EQ(grids.size(), size_t(VIEW_MAX_GRIDS));
    EXPECT_EQ(view_table[0].y, 0);
    EXPECT_EQ(view_table[0].x, 0);
    EXPECT_EQ(slope_bits(view_table[0]), 0);
    // Breadth first: distances never fall along the table.
    for (int i = 1; i < VIEW_MAX_GRIDS; i++)
        EXPECT_GE(view_table[i].x, view_table[i - 1].x) << i;
}

TEST(ViewTable, OctantImagesAreTheEightMirrors) {
    const view_grid_type& e = view_table[7];
    int y = e.y, x = e.x;
    const int want_y[8] = {y, x, x, y, -y, -x, -x, -y};
    const int want_x[8] = {x, y, -y, -x, -x, -y, y, x};
    for (int o = 0; o < 8; o++) {
        EXPECT_EQ(e.grid_y[o], want_y[o]) << o;
        EXPECT_EQ(e.grid_x[o], want_x[o]) << o;
    }
}

TEST(ViewTable, LinksLeadOneColumnOut) {
    for (const view_grid_type& e : view_table) {
        SCOPED_TRACE(testing::Message() << int(e.y) << "," << int(e.x));
        const view_grid_type& n0 = view_table[e.next_0];
        const view_grid_type& n1 = view_table[e.next_1];
        if (e.next_1 != 0) {
            EXPECT_EQ(n1.y, e.y + 1);
            EXPECT_EQ(n1.x, e.x + 1);
        } else {
            EXPECT_GT(distance(0, 0, e.y + 1, e.x + 1), MAX_SIGHT);
        }
        if (e.y == e.x) {
            EXPECT_EQ(e.next_0, e.next_1);
        } else if (e.next_0 != 0) {
            EXPECT_EQ(n0.y, e.y);
            EXPECT_EQ(n0.x, e.x + 1);
        } else {
            EXPECT_GT(distance(0, 0, e.y, e.x + 1), MAX_SIGHT);
        }
    }
}

TEST(ViewTable, SlopeMasks) {
    const view_grid_type& a = view_table[1]; // (0, 1)
    const view_grid_type& b = view_table[2]; // (1, 1)
    EXPECT_EQ(a.bits_0 | b.bits_0, 0xFFFFFFFFu);
    EXPECT_EQ(a.bits_1 | b.bits_1, 0xFFFFFFFFu);
    EXPECT_EQ(a.bits_2 | b.bits_2, 0xFFFFFFFFu);
    EXPECT_EQ(a.bits_3 | b.bits_3, 0x3FFFFFFFu);
    // (0, 1) spans every slope below the steepest, which only its corner touches.
    EXPECT_EQ(slope_bits(a), VIEW_MAX_SLOPES - 1);
    EXPECT_EQ(a.bits_3 & (1u << 29), 0u);
    // Every grid out of the centre carries some slope, and the far grids only a few: the masks
    // narrow with distance.
    u64 sum = 0;
    for (int i = 1; i < VIEW_MAX_GRIDS; i++) {
        EXPECT_GT(slope_bits(view_table[i]), 0) << i;
        EXPECT_EQ(view_table[i].bits_3 >> 30, 0u) << i;
        sum += u64(slope_bits(view_table[i])) * u64(i);
    }
    EXPECT_GT(slope_bits(view_table[1]), slope_bits(view_table[VIEW_MAX_GRIDS - 1]));
    // A digest of every mask: a slip in the corner-slope arithmetic changes it.
    u64 digest = 1469598103934665603ull;
    for (const view_grid_type& e : view_table)
        for (u32 w : {e.bits_0, e.bits_1, e.bits_2, e.bits_3})
            digest = (digest ^ w) * 1099511628211ull;
    EXPECT_EQ(digest, 10342219439157752567ull);
    EXPECT_EQ(sum, 159768u);
}

// The table is a constant the compiler builds.
static_assert(view_table[2].next_0 == 5 && view_table[VIEW_MAX_GRIDS - 1].d == MAX_SIGHT);

// The compiler's table is the one the start-up used to build: a digest of every field of every entry
// (links as indices), taken from the start-up construction, so a slip in any of them is caught.
TEST(ViewTable, SameAsTheStartUpBuild) {
    u64 digest = 1469598103934665603ull;
    auto mix = [&](u64 v) { digest = (digest ^ v) * 1099511628211ull; };
    for (const view_grid_type& e : view_table) {
        for (int o = 0; o < 8; o++) {
            mix(u16(e.grid_y[o]));
            mix(u16(e.grid_x[o]));
        }
        for (u32 w : {e.bits_0, e.bits_1, e.bits_2, e.bits_3})
            mix(w);
        mix(e.next_0);
        mix(e.next_1);
        mix(e.y);
        mix(e.x);
        mix(e.d);
    }
    EXPECT_EQ(digest, 10481125391021770874ull);
    EXPECT_EQ(view_table[0].next_0, 2);
    EXPECT_EQ(view_table[1].next_0, 3);
    EXPECT_EQ(view_table[1].next_1, 4);
    EXPECT_EQ(view_table[2].bits_1, 0xff800000u);
}
