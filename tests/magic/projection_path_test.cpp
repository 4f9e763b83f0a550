// Projection paths as pictures: the eight directions, walls, monsters, the range, levels without a frame
// and mana paths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/features.h"
#include "magic/projection_path.h"
#include "support/glyph_world.h"

namespace {

// The picture with the path's grids as '*' and the start as 'S'.
std::string drawn(const glyph_world& world, int y1, int x1, int y2, int x2, u32 flg,
                  int range = PROJECT_RANGE) {
    std::vector<std::string> rows = world.rows;
    u16 path[PATH_MAX_GRIDS];
    int n = project_path(path, range, y1, x1, y2, x2, flg);
    for (int i = 0; i < n; i++)
        rows[grid_code_y(path[i])][grid_code_x(path[i])] = '*';
    rows[y1][x1] = 'S';
    std::string out;
    for (const std::string& r : rows)
        out += r + "\n";
    return out;
}

const std::vector<std::string> open_room = {
    "...........", "...........", "...........", "...........", "...........", "...........", "...........",
};

} // namespace

TEST(ProjectionPath, EveryOctantReachesItsTarget) {
    glyph_world world(open_room);
    const int targets[][2] = {{0, 10}, {0, 6}, {0, 0}, {1, 0}, {6, 0}, {6, 3}, {6, 10}, {4, 10}};
    for (const auto& t : targets) {
        SCOPED_TRACE(testing::Message() << t[0] << "," << t[1]);
        u16 path[PATH_MAX_GRIDS];
        int n = project_path(path, PROJECT_RANGE, 3, 5, t[0], t[1], 0);
        ASSERT_GT(n, 0);
        EXPECT_EQ(grid_code_y(path[n - 1]), t[0]);
        EXPECT_EQ(grid_code_x(path[n - 1]), t[1]);
        for (int i = 1; i < n; i++) {
            EXPECT_LE(std::abs(grid_code_y(path[i]) - grid_code_y(path[i - 1])), 1);
            EXPECT_LE(std::abs(grid_code_x(path[i]) - grid_code_x(path[i - 1])), 1);
        }
    }
    u16 path[4];
    EXPECT_EQ(project_path(path, PROJECT_RANGE, 3, 5, 3, 5, 0), 0);
}

TEST(ProjectionPath, Pictures) {
    glyph_world world({
        "...........",
        "......#....",
        "...........",
        "...........",
    });
    // A shallow line stops on the wall it meets; the wall is part of the path.
    EXPECT_EQ(drawn(world, 3, 0, 0, 9, 0), "...........\n"
                                           ".....**....\n"
                                           "..***......\n"
                                           "S*.........\n");
    // Through walls with PROJECT_WALL, on to the target and no further.
    EXPECT_EQ(drawn(world, 1, 0, 1, 8, PROJECT_WALL), "...........\n"
                                                      "S********..\n"
                                                      "...........\n"
                                                      "...........\n");
    // Past the target with PROJECT_THRU, to the level's edge (this level has no frame).
    EXPECT_EQ(drawn(world, 3, 0, 3, 4, PROJECT_THRU), "...........\n"
                                                      "......#....\n"
                                                      "...........\n"
                                                      "S**********\n");
    // The range counts diagonal steps as one and a half.
    EXPECT_EQ(drawn(world, 0, 0, 3, 3, 0, 3), "S..........\n"
                                              ".*....#....\n"
                                              "..*........\n"
                                              "...........\n");
}

TEST(ProjectionPath, StopsAtAMonsterOnlyWhenAsked) {
    glyph_world world(open_room);
    world.add_monster(1, 3, 7);
    u16 path[PATH_MAX_GRIDS];
    EXPECT_EQ(project_path(path, PROJECT_RANGE, 3, 2, 3, 10, PROJECT_STOP), 5);
    EXPECT_EQ(project_path(path, PROJECT_RANGE, 3, 2, 3, 10, 0), 8);
}

TEST(ProjectionPath, Directions) {
    EXPECT_EQ(grid_direction(4, 5, 5, 5), 8);
    EXPECT_EQ(grid_direction(6, 6, 5, 5), 3);
    EXPECT_EQ(grid_direction(5, 4, 5, 5), 4);
    EXPECT_EQ(grid_direction(7, 5, 5, 5), 5); // not adjacent
    EXPECT_EQ(grid_direction(5, 5, 5, 5), 5);
    const int pairs[][2] = {{4, 6}, {2, 8}, {7, 3}, {9, 1}};
    for (const auto& p : pairs) {
        EXPECT_EQ(opposite_direction(p[0]), p[1]);
        EXPECT_EQ(opposite_direction(p[1]), p[0]);
    }
    EXPECT_EQ(opposite_direction(5), 5);
}

TEST(ProjectionPath, ManaPathFollowsItsCorridor) {
    glyph_world world({
        "......",
        "......",
        "......",
    });
    // A corridor of mana 3: right along row 1, then down at column 4.
    for (int x = 0; x <= 4; x++)
        cave_grid[1][x].mana = 3;
    cave_grid[2][4].mana = 3;
    u16 path[PATH_MAX_GRIDS];
    int n = project_path(path, PROJECT_RANGE, 1, 0, 1, 1, PROJECT_MANA_PATH);
    std::string walked;
    for (int i = 0; i < n; i++)
        walked += std::to_string(grid_code_y(path[i])) + "," + std::to_string(grid_code_x(path[i])) + " ";
    EXPECT_EQ(walked, "1,1 1,2 1,3 1,4 2,4 ");
}
