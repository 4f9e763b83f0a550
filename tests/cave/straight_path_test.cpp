// Straight paths, projectable and scatter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/line_of_sight.h"
#include "cave/straight_path.h"
#include "foundation/random.h"
#include "support/map_picture.h"

// Walks 2000 random pairs of grids and holds each path to exactly the longer of its two axis
// distances, so a path may neither dawdle nor cut a corner.
TEST(StraightPath, ReachesTheTargetInTheLongerDistance) {
    map_picture map({"."});
    rand_seed_state(7);
    for (int i = 0; i < 2000; i++) {
        int y1 = rand_div_int(40), x1 = rand_div_int(40), y2 = rand_div_int(40), x2 = rand_div_int(40);
        SCOPED_TRACE(testing::Message() << y1 << "," << x1 << " -> " << y2 << "," << x2);
        int y = y1, x = x1, steps = 0;
        int want = std::max(std::abs(y2 - y1), std::abs(x2 - x1));
        // The walk gives up one step past the expected length, so a path that misses its target
        // fails the step count instead of looping forever.
        while ((y != y2 || x != x2) && steps <= want) {
            int oy = y, ox = x;
            path_next_grid(&y, &x, y1, x1, y2, x2);
            ASSERT_LE(std::abs(y - oy), 1);
            ASSERT_LE(std::abs(x - ox), 1);
            steps++;
        }
        ASSERT_EQ(steps, want);
    }
}

TEST(StraightPath, RoundsTheMinorAxisToTheNearestGrid) {
    map_picture map({"."});
    // The row is the exact line's row rounded to the nearest, with halves staying nearer the
    // start. Towards (1,5) it is 0.2, 0.4, 0.6, so the path changes row at the third step; towards
    // (-2,4) the first step's -0.5 stays on row 0. Shorter paths repeat their last grid to fill
    // the array, and those entries are not read.
    struct {
        int y2, x2;
        int path[6][2];
    } cases[] = {
        {1, 5, {{0, 1}, {0, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 5}}},
        {-2, 4, {{0, 1}, {-1, 2}, {-1, 3}, {-2, 4}, {-2, 4}, {-2, 4}}},
        {5, 0, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {5, 0}}},
    };
    for (const auto& c : cases) {
        int y = 0, x = 0;
        int want = std::max(std::abs(c.y2), std::abs(c.x2));
        for (int s = 0; s < want; s++) {
            path_next_grid(&y, &x, 0, 0, c.y2, c.x2);
            EXPECT_EQ(y, c.path[s][0]) << c.y2 << "," << c.x2 << " step " << s;
            EXPECT_EQ(x, c.path[s][1]) << c.y2 << "," << c.x2 << " step " << s;
        }
    }
    // With start and target the same there is no direction to go, and the position has to stay
    // put.
    int y = 3, x = 3;
    path_next_grid(&y, &x, 3, 3, 3, 3);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(x, 3);
}

TEST(StraightPath, Projectable) {
    map_picture map({
        "##########################",
        "#........................#",
        "#...+#...................#",
        "#........................#",
        "##########################",
    });
    // Coordinates are row, then column in the picture: the door is at (2,4) with a wall behind it
    // at (2,5). The line from (3,1) to (1,10) has risen two thirds of a row by column 4, which
    // rounds to the door's grid.
    struct {
        int y1, x1, y2, x2;
        bool reaches;
        const char* why;
    } cases[] = {
        {1, 1, 0, 1, true, "an adjacent wall is reached"},
        {2, 1, 2, 5, false, "a closed door on the way stops it"},
        {2, 1, 2, 4, true, "the door itself is reached"},
        {1, 1, 1, 19, true, "18 steps over open floor"},
        {1, 1, 1, 20, false, "19 steps is too far even over open floor"},
        {3, 6, 1, 20, true, "a shallow diagonal over floor"},
        {3, 1, 1, 10, false, "a shallow diagonal meeting the door"},
        {1, 1, 1, 1, true, "its own grid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(projectable(c.y1, c.x1, c.y2, c.x2), c.reaches);
    }
    // The monster trap gets the floor flag, so only the feature itself can be what stops the
    // projection; the target is 11 steps off, well within the range that passes above.
    map.set_flags(FEAT_MON_TRAP, FF1_FLOOR);
    cave_set_feat(1, 10, FEAT_MON_TRAP);
    EXPECT_FALSE(projectable(1, 1, 1, 12)) << "a monster trap stops it";
}

TEST(Scatter, StaysInsideInSightAndInRange) {
    map_picture map({
        "##########",
        "#........#",
        "#..#.....#",
        "#........#",
        "#........#",
        "##########",
    });
    rand_seed_state(11);
    struct {
        int d;
    } cases[] = {{0}, {1}, {2}, {4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d);
        int seen_centre = 0, seen_others = 0;
        for (int i = 0; i < 10000; i++) {
            // The start values lie off the map, so a call that writes nothing fails the bounds
            // check.
            int y = -1, x = -1;
            scatter(&y, &x, 3, 4, c.d);
            ASSERT_TRUE(in_bounds_inner(y, x)) << y << "," << x;
            ASSERT_LE(std::max(std::abs(y - 3), std::abs(x - 4)), c.d);
            // At 0 and 1 the bound on the larger axis is the whole check; from 2 up the game's own
            // distance must keep to the limit too.
            if (c.d > 1) {
                ASSERT_LE(distance(3, 4, y, x), c.d);
            }
            ASSERT_TRUE(los(3, 4, y, x));
            (y == 3 && x == 4 ? seen_centre : seen_others)++;
        }
        EXPECT_GT(seen_centre, 0);
        // The centre must turn up at each distance, and other grids exactly when the distance
        // allows them.
        EXPECT_EQ(seen_others > 0, c.d > 0);
    }
}

TEST(Scatter, KeepsTheGridWhenNothingFits) {
    map_picture map({
        "###",
        "#.#",
        "###",
    });
    // The only candidate at distance 0 is the wall corner, outside the inner bounds, so the
    // caller's 7 and 8 must survive.
    int y = 7, x = 8;
    scatter(&y, &x, 0, 0, 0);
    EXPECT_EQ(y, 7);
    EXPECT_EQ(x, 8);
}
