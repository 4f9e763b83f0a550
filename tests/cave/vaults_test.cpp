// Vaults from plans, the random vault designs, fractal caves, and the maze and cellular levels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_border.h"
#include "cave/level_fill.h"
#include "cave/level_generators.h"
#include "cave/level_state.h"
#include "cave/cellular.h"
#include "cave/maze_life.h"
#include "cave/room_plan.h"
#include "cave/rooms.h"
#include "foundation/random.h"
#include "gamedata/options.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/golden_picture.h"
#include "support/granite_level.h"
#include "support/level_fixture.h"

namespace {

// Sets up a granite level with an open room plan for each test, then lets the vault, cave, maze
// and evolving-level code carve it and inspects the resulting grids. Tests build through this
// fixture, or through level_fixture when they need a whole generated level, and then read
// cave_grid, the level rating and the feeling flag. The seed is set last, so nothing drawn during
// setup can shift the sequence a test sees. The floor helpers judge a grid by its feature's FLOOR
// flag, and comparing the total with the reachable count proves a maze connected.
struct vault_world : level_fixture {
    explicit vault_world(unsigned seed = 5, int depth = 30) {
        current_dungeon_idx = LF_DUNGEON;
        dun_level = static_cast<s16>(depth);
        set_feature_mix();
        granite_level(MAX_HGT, MAX_WID);
        seal_level_border(false);
        room_plan_begin();
        level_rating = 0;
        special_feeling_flag = false;
        rand_state_table.index = 0;
        rand_seed_state(seed);
    }
    // Closes the plan opened in the constructor; as a derived destructor it runs before
    // level_fixture tears down its own state.
    ~vault_world() { room_plan_end(); }
};

// The part of the level picture around (y0, x0).
std::string picture_around(int y0, int x0, int hy, int hx) {
    // Row y of the picture is its y-th line, so the cut is by line number and then by column.
    // Around (33, 99) with half sizes 12 and 22 it keeps rows 21 to 45 and columns 77 to 121, 25
    // lines of 45 characters. The window must not start left of column 0.
    std::string all = level_picture(), out;
    std::istringstream lines(all);
    std::string line;
    for (int y = 0; std::getline(lines, line); y++)
        if (y >= y0 - hy && y <= y0 + hy) out += line.substr(x0 - hx, 2 * hx + 1) + "\n";
    return out;
}

// Both corners are included.
int count_floor(int y1, int x1, int y2, int x2) {
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            n += (f_info[cave_grid[y][x].feat].flags1 & FF1_FLOOR) != 0;
    return n;
}

// Floor grids reachable from (y, x) through the eight neighbours.
int connected_floor(int y, int x) {
    std::vector<std::vector<bool>> seen(MAX_HGT, std::vector<bool>(MAX_WID, false));
    std::vector<std::pair<int, int>> stack{{y, x}};
    // Grids are marked when pushed, not when popped, so none enters the stack twice. The start is
    // counted without a floor test, so callers pass a grid they expect to be floor.
    seen[y][x] = true;
    int n = 0;
    while (!stack.empty()) {
        auto [cy, cx] = stack.back();
        stack.pop_back();
        n++;
        for (int i = 0; i < 8; i++) {
            int ny = cy + ddy_ddd[i], nx = cx + ddx_ddd[i];
            // The bounds test comes first because it guards the indexing of both seen and
            // cave_grid.
            if (!in_bounds(ny, nx) || seen[ny][nx]) continue;
            if (!(f_info[cave_grid[ny][nx].feat].flags1 & FF1_FLOOR)) continue;
            seen[ny][nx] = true;
            stack.push_back({ny, nx});
        }
    }
    return n;
}

} // namespace

TEST(Vaults, EverySymbolOfAPlanPlacesItsTerrain) {
    vault_world w;
    // The literals join into one string of 3 x 7 = 21 symbols, read row by row.
    const char* plan = "#%XGI+ "
                       "0p1abc0"
                       "dPB0?.1";
    // Row 0 sits at 20 - 1 = 19, column 0 at 50 - 3 = 47.
    build_vault(20, 50, 3, 7, plan);
    struct {
        int row, col, feat;
    } cases[] = {
        {0, 0, FEAT_WALL_INNER},    {0, 1, FEAT_WALL_OUTER}, {0, 2, FEAT_PERM_INNER},
        {0, 3, FEAT_GLASS_WALL},    {0, 4, FEAT_ILLUS_WALL}, {0, 5, FEAT_SECRET},
        {0, 6, FEAT_WALL_EXTRA}, // a space leaves the grid alone
        {1, 1, FEAT_PATTERN_START}, {1, 3, FEAT_PATTERN_1},  {1, 4, FEAT_PATTERN_2},
        {1, 5, FEAT_PATTERN_3},     {2, 0, FEAT_PATTERN_4},  {2, 1, FEAT_PATTERN_END},
        {2, 2, FEAT_PATTERN_XTRA1}, {2, 4, FEAT_FLOOR},      {2, 5, FEAT_FLOOR},
        {1, 0, FEAT_BETWEEN},       {1, 6, FEAT_BETWEEN},    {2, 3, FEAT_BETWEEN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
        const cave_type& g = cave_grid[19 + c.row][47 + c.col];
        EXPECT_EQ(g.feat, c.feat);
        if (c.feat != FEAT_WALL_EXTRA) {
            EXPECT_EQ(g.info & (CAVE_ICKY | CAVE_ROOM), CAVE_ICKY | CAVE_ROOM);
        }
    }
    // Digit 0 three times: the second links with the first, the third with the first again; digit 1 twice.
    auto special = [](int row, int col) { return cave_grid[19 + row][47 + col].special; };
    // A between gate stores its partner as row * 256 + column: plan grid (2, 3) is level grid (21,
    // 50), stored as 21 * 256 + 50 = 5426.
    auto grid = [](int row, int col) { return (19 + row) * 256 + 47 + col; };
    // The first gate pointed to (1, 6) until the third one relinked it, so (1, 6) still leads to
    // (1, 0) but nothing leads back to it.
    EXPECT_EQ(special(1, 0), grid(2, 3));
    EXPECT_EQ(special(1, 6), grid(1, 0));
    EXPECT_EQ(special(2, 3), grid(1, 0));
    EXPECT_EQ(special(1, 2), grid(2, 6));
    EXPECT_EQ(special(2, 6), grid(1, 2));
}

// Five symbols cannot fill 3 x 7, and the first '#' would have turned (19, 47) into an inner wall
// had anything been placed.
TEST(Vaults, APlanShorterThanItsSizeBuildsNothing) {
    vault_world w;
    build_vault(20, 50, 3, 7, "#####");
    EXPECT_EQ(cave_grid[19][47].feat, FEAT_WALL_EXTRA);
}

TEST(Vaults, LesserAndGreaterVaultsComeFromTheirRecords) {
    struct {
        int kind, rating;
    } cases[] = {{7, 5}, {8, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        bool seen = false;
        // A seed may leave the rating at 0, which means no vault was built, so up to 20 fresh
        // worlds are tried until one shows a vault.
        for (unsigned seed = 1; seed <= 20 && !seen; seed++) {
            vault_world w(seed);
            ASSERT_TRUE(build_room_of_kind(2, 8, c.kind));
            if (level_rating == 0) continue;
            seen = true;
            EXPECT_TRUE(level_rating == c.rating || (c.kind == 7 && level_rating == 8));
            EXPECT_TRUE(special_feeling_flag);
        }
        EXPECT_TRUE(seen);
    }
    // No record of the kind: the space is reserved and stays empty.
    vault_world w;
    // The record count has to shrink together with the table.
    w.vaults.resize(2);
    max_v_idx = 2;
    build_room_of_kind(2, 8, 8);
    EXPECT_EQ(level_rating, 0);
}

TEST(Vaults, EachRandomDesignKeepsItsPicture) {
    for (int design = 1; design <= 8; design++) {
        SCOPED_TRACE(design);
        // The design number doubles as the seed, so each picture can be reproduced alone.
        vault_world w(static_cast<unsigned>(design));
        build_vault_design(design, 33, 99, 40, 20);
        check_golden("vault_design" + std::to_string(design), picture_around(33, 99, 12, 22));
        // Every design stays inside its reservation.
        for (int y = 0; y < MAX_HGT; y++)
            for (int x = 0; x < MAX_WID; x++)
                if (cave_grid[y][x].info & CAVE_ICKY) {
                    // The limits are half of the 20 rows and 40 columns asked for, plus one: 11
                    // and 21.
                    ASSERT_LE(std::abs(y - 33), 11) << y << "," << x;
                    ASSERT_LE(std::abs(x - 99), 21) << y << "," << x;
                }
    }
}

TEST(Vaults, TheMazeVaultIsAPerfectMaze) {
    for (unsigned seed = 1; seed <= 20; seed++) {
        vault_world w(seed);
        // Inside 5..21 x 20..60: 9 x 21 cells.
        for (int y = 5; y <= 21; y++)
            for (int x = 20; x <= 60; x++)
                cave_set_feat(y, x, FEAT_WALL_INNER);
        maze_visit(5, 20, 21, 60, rand_div_int(9 * 21), 0);
        int cells = 9 * 21;
        // A perfect maze is a tree: 189 cells need 188 opened walls between them, so 189 + 188 =
        // 377 floor grids. More would mean a loop, and the connectivity check below rules out a
        // separate part.
        EXPECT_EQ(count_floor(5, 20, 21, 60), 2 * cells - 1);
        EXPECT_EQ(connected_floor(5, 20), 2 * cells - 1);
    }
}

TEST(Vaults, FractalCavesAreEnclosedOrFiller) {
    for (unsigned seed = 1; seed <= 60; seed++) {
        SCOPED_TRACE(seed);
        vault_world w(seed);
        int cutoff = 4 + rand_div_int(20);
        // The ^ is exclusive or, not a power: draws 0, 1, 2, 3 become 2, 3, 0, 1, so the argument
        // stays within 0 to 3.
        fractal_heightmap(33, 99, 30, 20, rand_div_int(4) ^ 2, 1 + rand_div_int(16), cutoff);
        bool carved = carve_fractal_cave(33, 99, 30, 20, cutoff, true, true);
        // The cave's box is 33 +/- 10 by 99 +/- 15, half of the 20 rows and 30 columns requested.
        int floors = count_floor(23, 84, 43, 114);
        if (carved) {
            EXPECT_GE(floors, 10);
        } else {
            EXPECT_EQ(floors, 0);
        }
        // The box's outline must stay free of floor whether or not the cave was carved.
        for (int x = 84; x <= 114; x++) {
            EXPECT_FALSE(f_info[cave_grid[23][x].feat].flags1 & FF1_FLOOR);
            EXPECT_FALSE(f_info[cave_grid[43][x].feat].flags1 & FF1_FLOOR);
        }
        for (int y = 23; y <= 43; y++) {
            EXPECT_FALSE(f_info[cave_grid[y][84].feat].flags1 & FF1_FLOOR);
            EXPECT_FALSE(f_info[cave_grid[y][114].feat].flags1 & FF1_FLOOR);
            for (int x = 84; x <= 114; x++)
                ASSERT_FALSE(cave_grid[y][x].info & CAVE_ICKY);
        }
    }
}

TEST(MazeLevels, AMazeLevelIsOnePerfectMaze) {
    for (unsigned seed = 1; seed <= 10; seed++) {
        SCOPED_TRACE(seed);
        vault_world w(seed, 5);
        current_dungeon_idx = LF_MAZE;
        // The fixture set the mix for LF_DUNGEON, so it is set again after the dungeon changes.
        set_feature_mix();
        dungeon_stair = FALSE;
        ASSERT_TRUE(level_build_maze("maze"));
        // Cells sit on every second grid from (2, 2), so with an even height the last cell row is
        // 2 * rows = MAX_HGT - 4. That leaves the top two and bottom three rows solid, as checked
        // below.
        int rows = MAX_HGT / 2 - 2, cols = MAX_WID / 2 - 2, cells = rows * cols;
        EXPECT_EQ(count_floor(0, 0, MAX_HGT - 1, MAX_WID - 1), 2 * cells - 1);
        EXPECT_EQ(connected_floor(2, 2), 2 * cells - 1);
        EXPECT_EQ(count_floor(0, 0, 1, MAX_WID - 1) + count_floor(MAX_HGT - 3, 0, MAX_HGT - 1, MAX_WID - 1),
                  0);
    }
}

TEST(MazeLevels, EvolvingSparesPermanentOccupiedAndPlayerGrids) {
    vault_world w(3, 5);
    current_dungeon_idx = LF_LIFE;
    set_feature_mix();
    for (int y = 1; y < MAX_HGT - 1; y++)
        for (int x = 1; x < MAX_WID - 1; x++)
            cave_set_feat(y, x, rand_div_int(2) ? FEAT_FLOOR : FEAT_WALL_EXTRA);
    cave_set_feat(10, 10, FEAT_PERM_INNER);
    cave_set_feat(10, 12, FEAT_FLOOR);
    // A nonzero index is enough to mark the grid as occupied; no object or monster stands behind
    // these two, so both are zeroed again at the end.
    cave_grid[10][12].o_idx = 1;
    cave_set_feat(10, 14, FEAT_WALL_EXTRA);
    cave_grid[10][14].m_idx = 1;
    player->py = 10;
    player->px = 16;
    cave_set_feat(10, 16, FEAT_FLOOR);
    // A wall with walls all round turns to floor.
    for (int y = 29; y <= 31; y++)
        for (int x = 99; x <= 101; x++)
            cave_set_feat(y, x, FEAT_WALL_EXTRA);
    for (int i = 0; i < 20; i++) {
        evolve_level(true);
        // Only the first step works on the walls laid out above; later steps start from whatever
        // the previous one left.
        if (i == 0) {
            EXPECT_EQ(cave_grid[30][99].feat, FEAT_FLOOR);
        }
        EXPECT_EQ(cave_grid[10][10].feat, FEAT_PERM_INNER);
        EXPECT_EQ(cave_grid[10][12].feat, FEAT_FLOOR);
        EXPECT_EQ(cave_grid[10][14].feat, FEAT_WALL_EXTRA);
        EXPECT_EQ(cave_grid[10][16].feat, FEAT_FLOOR);
    }
    // Terrain changed around the player, so a view update must be pending.
    EXPECT_TRUE(player->update & PU_VIEW);
    cave_grid[10][12].o_idx = 0;
    cave_grid[10][14].m_idx = 0;
}

TEST(MazeLevels, AnEvolvingLevelKeepsItsFrame) {
    level_fixture fx;
    fx.generate(LF_LIFE, 5, 9);
    // Many steps give even a rare change to the frame time to show.
    for (int i = 0; i < 1000; i++)
        evolve_level(true);
    // The generated level may be smaller than the array, so the frame is taken from cur_hgt and
    // cur_wid.
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if (!in_bounds_inner(y, x)) {
                ASSERT_EQ(cave_grid[y][x].feat, FEAT_PERM_SOLID) << y << "," << x;
            }
}
