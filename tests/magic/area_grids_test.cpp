// The grids an area effect walks: those within its radius strictly inside the level, top row first,
// whatever radius a script gives.
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "cave/grid_tests.h"
#include "magic/area_grids.h"
#include "support/cave_fixture.h"

namespace {

using grid_list = std::vector<std::pair<int, int>>;

grid_list walked(int y1, int x1, int r) {
    grid_list grids;
    for_each_area_grid(y1, x1, r, [&](int y, int x) { grids.emplace_back(y, x); });
    return grids;
}

// Every grid of the map in order, kept when inside the level and within r.
grid_list expected(int y1, int x1, int r) {
    grid_list grids;
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++)
            if (in_bounds_inner(y, x) && distance(y1, x1, y, x) <= r) grids.emplace_back(y, x);
    return grids;
}

} // namespace

// A radius of 2^31 - 1 overflowed the square's bounds, and one of 10^6 walked 4 * 10^12 grids outside
// the level (hours): the walk is cut to the level and visits the same grids in the same order.
TEST(area_grids, the_walk_is_cut_to_the_level_and_keeps_its_grids_and_order) {
    cave_fixture level;
    struct row {
        int y, x, r;
    };
    const row rows[] = {
        {10, 10, 3},       {1, 1, 5},         {MAX_HGT - 2, MAX_WID - 2, 4},
        {30, 90, 0},       {30, 90, -1},      {30, 90, INT_MAX},
        {30, 90, INT_MIN}, {30, 90, 1000000}, {0, 0, 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.y << "," << r.x << " radius " << r.r);
        EXPECT_EQ(walked(r.y, r.x, r.r), expected(r.y, r.x, r.r));
    }
}
