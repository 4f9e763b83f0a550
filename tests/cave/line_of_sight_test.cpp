// Line of sight as a table over one small map, its one-sided knight moves included.
#include <gtest/gtest.h>

#include "cave/line_of_sight.h"
#include "support/map_picture.h"

// Reads a text map as grids, line number for y and column for x, and asks los about pairs of them.
// Inside the border, only (2,3) and (4,5) are walls, so each blocked row can be traced to one of
// them. The second test uses a map without walls, where only the edge can end a walk.
TEST(LineOfSight, Table) {
    map_picture map({
        // 0123456789
        "##########", // 0
        "#........#", // 1
        "#..#.....#", // 2
        "#........#", // 3
        "#....#...#", // 4
        "##########", // 5
    });
    // For a knight move the grid straight beside the start decides: (1,4) to (3,3) looks at floor
    // (2,4) and sees, while (3,3) to (1,4) looks at wall (2,3) and does not.
    struct {
        int y1, x1, y2, x2;
        bool seen;
        const char* why;
    } cases[] = {
        {0, 0, 0, 0, true, "the same grid"},
        {0, 0, 0, 1, true, "adjacent walls"},
        {0, 0, 1, 1, true, "diagonally adjacent wall"},
        {1, 1, 1, 8, true, "open row"},
        {1, 1, 1, 9, true, "a wall at the far end is seen"},
        {0, 1, 3, 1, true, "a wall at the near end does not block"},
        {1, 3, 3, 3, false, "column through a wall"},
        {3, 3, 1, 3, false, "the same column the other way"},
        {4, 1, 4, 8, false, "row through a wall"},
        {1, 1, 4, 4, true, "open diagonal"},
        {1, 2, 3, 4, false, "diagonal through a wall"},
        {1, 2, 3, 3, true, "knight move, open beside the start"},
        {1, 4, 3, 3, true, "knight move open beside the start though the walk meets the wall"},
        {3, 3, 1, 4, false, "the same knight move backwards: the grid beside this start is the wall"},
        {1, 3, 3, 4, false, "knight move with the wall beside the start"},
        {3, 1, 3, 2, true, "adjacent floors"},
        {1, 1, 3, 8, false, "shallow line clipping the wall's corner"},
        {1, 4, 3, 8, true, "shallow line over open floor"},
        {3, 4, 1, 2, false, "shallow line back through the wall"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Only the listed direction is checked, because swapping the ends may change the answer.
        EXPECT_EQ(los(c.y1, c.x1, c.y2, c.x2), c.seen);
    }
}

TEST(LineOfSight, TargetsOffTheLevelAreNeverReadPast) {
    map_picture map({
        "....",
        "....",
    });
    EXPECT_TRUE(los(0, 0, 1, 3));
    // The walk towards a grid past the edge stops at the edge instead of reading there.
    EXPECT_FALSE(los(0, 0, 0, 6));
    // The same rule for rows: this walk leaves the map after row 1.
    EXPECT_FALSE(los(1, 1, 5, 1));
}
