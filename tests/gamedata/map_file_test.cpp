// The map-file interpreter: legend, map rows, gates, P, N and f lines, errors and bounds, includes.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "cave/features.h"
#include "cave/level_state.h"
#include "gamedata/map_file.h"
#include "map_support.h"
#include "player/player_type.h"

TEST(MapFile, LegendAndRowsBuildGrids) {
    map_bench b;
    EXPECT_EQ(b.run("# a comment\n"
                    "\n"
                    "  D:indented lines are skipped\n"
                    "F:#:56\n"
                    "F:.:1:10:0:0:0:0:0:7:58\n"
                    "D:#.#\n"
                    "D:.#.\n"),
              0);
    EXPECT_EQ(b.feats(0, 0, 3), "56 1 56");
    EXPECT_EQ(b.feats(1, 0, 3), "1 56 1");
    EXPECT_EQ(b.y, 2);
    const cave_type& dot = cave_grid[0][1];
    EXPECT_EQ(dot.info, CAVE_ROOM | CAVE_GLOW);
    EXPECT_EQ(dot.special, 7);
    EXPECT_EQ(dot.mimic, FEAT_WALL_OUTER);
    EXPECT_TRUE(cave_grid[0][0].info & CAVE_WALL);
    EXPECT_TRUE(map_legend['#'].defined && map_legend['#'].redefined);
}

TEST(MapFile, LegendFieldsAndRandomMarks) {
    map_bench b;
    ASSERT_EQ(b.run("F:a:1:0:*3:*:2:*5:*:\"The Old Mill\":4\n"), 0);
    const map_legend_type& e = map_legend['a'];
    EXPECT_EQ(e.feature, 1);
    EXPECT_EQ(e.monster, 3);
    EXPECT_EQ(e.object, 0);
    EXPECT_EQ(e.ego, 2);
    EXPECT_EQ(e.artifact, 5);
    EXPECT_EQ(e.random, MAP_RANDOM_MONSTER | MAP_RANDOM_OBJECT | MAP_RANDOM_ARTIFACT | MAP_RANDOM_TRAP);
    EXPECT_EQ(e.special, 2);
    EXPECT_EQ(e.mimic, 4);
    // A later F line clears what it leaves off.
    ASSERT_EQ(b.run("F:a:89\n", 0, 0, MAX_WID, false), 0);
    EXPECT_EQ(map_legend['a'].random, 0);
    EXPECT_EQ(map_legend['a'].special, 0);
    EXPECT_EQ(map_legend['a'].feature, FEAT_GRASS);
}

TEST(MapFile, ResetLeavesOnlyTheSpaceDefined) {
    map_bench b;
    ASSERT_EQ(b.run("F:q:56\nF: :1\n"), 0);
    ASSERT_EQ(b.run("N:0\n"), 0);
    EXPECT_EQ(map_monsters_sleep, 0);
    b.run("");
    EXPECT_EQ(map_monsters_sleep, 1);
    EXPECT_FALSE(map_legend['q'].defined);
    EXPECT_EQ(map_legend['q'].feature, FEAT_WALL_EXTRA);
    EXPECT_TRUE(map_legend[' '].defined);
    EXPECT_FALSE(map_legend[' '].redefined);
}

TEST(MapFile, RowsAreCutAtXmaxAndTheCursorReturns) {
    map_bench b;
    ASSERT_EQ(b.run("F:#:56\nD:#####\n", 3, 10, 13), 0);
    EXPECT_EQ(b.feats(3, 9, 5), "0 56 56 56 0");
    EXPECT_EQ(b.x, 10);
    EXPECT_EQ(b.y, 4);
}

TEST(MapFile, MeasureModeChangesNothingAndReportsTheReach) {
    map_bench b;
    map_mode = MAP_MODE_MEASURE;
    map_measure_width = true;
    ASSERT_EQ(b.run("F:#:56\nD:####\nD:######\nD:##\n", 0, 2), 0);
    EXPECT_EQ(b.y, 3);
    EXPECT_EQ(b.x, 4); // the reach of the last row
    EXPECT_EQ(b.feats(0, 0, 8), "0 0 0 0 0 0 0 0");
    // Measuring may run past the grid array: nothing is touched.
    EXPECT_EQ(b.run("F:#:56\nD:#\n", 200, 0), 0);
    // Regression: a row at the last row the cursor can hold advanced it past the int range.
    EXPECT_EQ(b.run("F:#:56\nD:#\n", INT_MAX, 0), 1);
    EXPECT_EQ(b.y, INT_MAX);
}

TEST(MapFile, SpacesOnTheSurfaceNeverChangeTheGrid) {
    struct {
        int depth;
        bool redefine;
        int expect;
    } cases[] = {{0, false, FEAT_PERM_SOLID},
                 {0, true, FEAT_PERM_SOLID},
                 {3, false, FEAT_PERM_SOLID},
                 {3, true, FEAT_FLOOR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " redefined " << c.redefine);
        map_bench b;
        cave_set_feat(0, 1, FEAT_PERM_SOLID);
        dun_level = static_cast<s16>(c.depth);
        std::string map = c.redefine ? "F: :1\n" : "";
        ASSERT_EQ(b.run(map + "D:  \n"), 0);
        EXPECT_EQ(cave_grid[0][1].feat, c.expect);
    }
}

TEST(MapFile, UndefinedSymbolWarnsAndGoesOn) {
    map_bench b;
    ASSERT_EQ(b.run("F:#:56\n"), 0);
    ASSERT_EQ(b.run("D:#z\n"), 0); // after a reset '#' keeps its contents but is undefined
    EXPECT_TRUE(b.said("Warning '#' not defined but used."));
    EXPECT_TRUE(b.said("Warning 'z' not defined but used."));
    EXPECT_EQ(b.feats(0, 0, 2), "56 0");
}

TEST(MapFile, GatesArePairedBothWays) {
    map_bench b;
    ASSERT_EQ(b.run("F:g:1:0:0:0:0:0:0:-1\nD:.g...g\nD:.g\nD:..g\n", 0, 0), 0);
    EXPECT_EQ(cave_grid[0][5].special, 0 * 256 + 1);
    EXPECT_EQ(cave_grid[0][1].special, 0 * 256 + 5);
    // The third gate starts a new pair with the fourth.
    EXPECT_EQ(cave_grid[2][2].special, 1 * 256 + 1);
    EXPECT_EQ(cave_grid[1][1].special, 2 * 256 + 2);
}

// A map row beyond the grid array, or starting left of it, would write outside the level.
TEST(MapFile, RowsOutsideTheGridAreRefused) {
    struct {
        int y0, x0;
    } cases[] = {{MAX_HGT, 0}, {-1, 0}, {0, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y0 << "," << c.x0);
        map_bench b;
        EXPECT_EQ(b.run("F:#:56\nD:#\n", c.y0, c.x0), 1);
        EXPECT_TRUE(b.said("Error 1 in line 1 of file 'test map'."));
        EXPECT_TRUE(b.said("Parsing 'D:#'"));
    }
    map_bench b;
    EXPECT_EQ(b.run("F:#:56\nD:#\n", MAX_HGT - 1, 0), 0);
    EXPECT_EQ(b.run("F:#:56\nD:##\n", 0, MAX_WID - 1, 1000), 0); // cut at the last column
}

TEST(MapFile, LineErrors) {
    const char* bad[] = {
        "F:#\n",                     // symbol alone
        "F:#:300\n",                 // no such feature
        "F:#:1:0:10\n",              // race beyond r_info
        "F:#:1:0:0:12\n",            // kind beyond k_info
        "F:#:1:0:0:0:0:1\n",         // no artifacts loaded
        "F:#:1:0:0:0:0:0:0:0:999\n", // mimic beyond f_info
        "F:#:-1\n",
        "Q:1\n",
        "D\n",
        "f:MAZE NO_SUCH_FLAG\n",
        "W:X:1\n",
        "M:T\n",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        map_bench b;
        EXPECT_EQ(b.run(line), 1);
    }
    map_bench b;
    // Random marks carry level bonuses, not indexes.
    EXPECT_EQ(b.run("F:#:1:0:*40:*90\n"), 0);
}

TEST(MapFile, LevelFlagLines) {
    map_bench b;
    ASSERT_EQ(b.run("f:MAZE | CAVE  NO_SHAFT\n"), 0);
    EXPECT_EQ(level_flags1, (1u << 1) | (1u << 10));
    EXPECT_EQ(level_flags2, 1u << 1);
    EXPECT_EQ(b.run("f:BIG NOT_A_FLAG SMALL\n"), 1);
    EXPECT_TRUE(level_flags1 & (1u << 4));
    EXPECT_FALSE(level_flags1 & (1u << 3));
    EXPECT_TRUE(b.said("Unknown dungeon type flag 'NOT_A_FLAG'."));
}

TEST(MapFile, PlayerLines) {
    {
        map_bench b;
        ASSERT_EQ(b.run("P:5:6\nP:7:8\n"), 0); // a town: the place to come back to, once
        EXPECT_EQ(player->oldpy, 5);
        EXPECT_EQ(player->oldpx, 6);
        EXPECT_EQ(player->py, 0);
    }
    {
        map_bench b;
        map_mode = MAP_MODE_PLAYER | MAP_MODE_PLACE_PLAYER;
        ASSERT_EQ(b.run("P:5:6\nP:7:8\n"), 0);
        EXPECT_EQ(player->py, 7);
        EXPECT_EQ(player->px, 8);
    }
    {
        map_bench b;
        player->inside_quest = 2;
        ASSERT_EQ(b.run("P:9:10\n"), 0);
        EXPECT_EQ(player->py, 9);
    }
    {
        map_bench b;
        map_mode = 0;
        ASSERT_EQ(b.run("P:5:6\n"), 0);
        EXPECT_EQ(player->oldpy, 0);
        map_mode = MAP_MODE_PLAYER;
        ASSERT_EQ(b.run("P:5:6:7\nP:5\n"), 0); // other field counts are ignored
        EXPECT_EQ(player->oldpy, 0);
        EXPECT_EQ(b.run("P:66:0\n"), 1);
        EXPECT_EQ(b.run("P:0:-1\n"), 1);
    }
}

TEST(MapFile, MissingFileAndIncludes) {
    map_bench b;
    EXPECT_EQ(b.run_file("nowhere.map"), -1);
    EXPECT_TRUE(b.said("Cannot find file nowhere.map at " + b.edit.file("nowhere.map")));

    b.edit.write("room.map", "F:#:56\nD:##\n");
    b.edit.write("broken.map", "D:#\nZ:bad\nD:#\n");
    b.edit.write("main.map", "%:room.map\n%:missing.map\n%:broken.map\nD:#\n");
    EXPECT_EQ(b.run_file("main.map"), 0);
    // room: one row; broken: one row then its error stops it alone; main goes on with its own row.
    EXPECT_EQ(b.y, 3);
    EXPECT_TRUE(b.said("Error 1 in line 1 of file 'broken.map'."));
    EXPECT_EQ(b.feats(2, 0, 1), "56");
}

// Regression: includes were bounded in depth but not in number, so a file including itself three
// times was read 3^16 times. A file already open on the include chain is refused at once, as a bad line
// of the file holding the include.
TEST(MapFile, AFileAlreadyBeingReadIsRefused) {
    struct cycle_case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> files;
        int result, rows;
        const char* refused;
    } cases[] = {
        {"itself once", {{"self.map", "F:#:56\n%:self.map\nD:#\n"}}, 1, 0, "self.map"},
        {"itself three times", {{"self.map", "%:self.map\n%:self.map\n%:self.map\nD:#\n"}}, 1, 0, "self.map"},
        // b refuses a and stops; a ignores what its include returned and goes on with its row.
        {"each other", {{"a.map", "%:b.map\nD:#\n"}, {"b.map", "D:#\n%:a.map\nD:#\n"}}, 0, 2, "a.map"},
    };
    for (const cycle_case& c : cases) {
        SCOPED_TRACE(c.what);
        map_bench b;
        for (const auto& [name, text] : c.files)
            b.edit.write(name, text);
        EXPECT_EQ(b.run_file(c.files[0].first), c.result);
        EXPECT_EQ(b.y, c.rows);
        EXPECT_TRUE(b.said(std::string("'") + c.refused +
                           "' is already being read, so including it again would never end."));
    }
}

// A chain of different files deeper than the limit fails at the limit; the files above go on.
TEST(MapFile, IncludesStopAtTheDepthLimit) {
    map_bench b;
    for (int i = 0; i < MAP_INCLUDE_DEPTH_MAX + 2; i++)
        b.edit.write(("f" + std::to_string(i) + ".map").c_str(),
                     "%:f" + std::to_string(i + 1) + ".map\nD:#\n");
    EXPECT_EQ(b.run_file("f0.map"), 0);
    EXPECT_EQ(b.y, MAP_INCLUDE_DEPTH_MAX - 1);
    EXPECT_TRUE(b.said("'f16.map' is included past the 16 files that may be open at once."));
}

// Regression: an overlong line ended a map file as if it were its end; it is a bad line, as in the data
// files.
TEST(MapFile, AnOverlongLineIsABadLine) {
    map_bench b;
    b.edit.write("long.map", "D:#\nF:#:56:" + std::string(MAP_LINE_SIZE + 10, '0') + "\nD:#\n");
    EXPECT_EQ(b.run_file("long.map"), 1);
    EXPECT_EQ(b.y, 1);
    EXPECT_TRUE(b.said("Error 1 in line 1 of file 'long.map'."));
}

// Numbers past 32 bits were undefined for atoi; every field that reads one refuses the line.
TEST(MapFile, NumbersPast32BitsAreRefused) {
    const char* bad[] = {
        "F:#:4294967352\n",
        "F:#:1:0:*4294967296\n",
        "F:#:1:0:0:0:0:0:0:99999999999\n",
        "F:#:1:0:0:0:0:0:0:0:4294967297\n",
        "N:2147483648\n",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        map_bench b;
        EXPECT_EQ(b.run(line), 1);
    }
    map_bench b;
    EXPECT_EQ(b.run("N:-2147483648\n"), 0);
}

TEST(MapFile, IncludeLineInsideAnInMemoryMap) {
    map_bench b;
    b.edit.write("part.map", "F:#:56\nD:#\n");
    ASSERT_EQ(b.run("%:part.map\nD:#\nD:#\n"), 0);
    EXPECT_EQ(b.y, 3);
    EXPECT_EQ(b.feats(2, 0, 1), "56");
}
