// The surface: a cell built twice alike, the all-wall fallback, the frame showing the neighbours, day and
// night, nothing leaking from the neighbours' builds, the overview map and its size, and random towns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_fill.h"
#include "cave/level_state.h"
#include "cave/wilderness.h"
#include "foundation/exits.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/init_tables.h"
#include "gamedata/options.h"
#include "gamedata/store_info.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "player/player_type.h"
#include "support/golden_picture.h"
#include "support/level_features.h"
#include "support/level_fixture.h"
#include "support/monster_fixture.h"
#include "support/quit_catcher.h"

namespace {

// A 4 x 4 overworld of three terrains: grass and trees, all mountain, and a field with roads.
struct world_fixture : level_fixture {
    std::vector<wilderness_type_info> features{4};
    // The rows point into this vector, so it gets its full size of 16 before they are taken;
    // growing it later would leave wild_map with dangling pointers.
    std::vector<wilderness_map> cells;
    std::vector<wilderness_map*> rows;
    std::vector<store_info_type> stores{10};
    wilderness_type_info* saved_wf;
    u16 saved_max_wf, saved_wx, saved_wy, saved_max_st;
    wilderness_map** saved_map;
    store_info_type* saved_st;

    world_fixture() {
        // The globals are about to point into vectors owned by this fixture, so each old value is
        // kept for the destructor to put back.
        saved_wf = wf_info, saved_max_wf = max_wf_idx, saved_map = wild_map;
        saved_wx = max_wild_x, saved_wy = max_wild_y, saved_st = st_info, saved_max_st = max_st_idx;
        for (int h = 0; h < WILDERNESS_TERRAIN_HEIGHTS; h++) {
            // Terrain 1 is mixed: heights 0 to 11 give grass and the rest trees. The other two use
            // one feature at every height.
            features[1].terrain[h] = static_cast<byte>(h < 12 ? FEAT_GRASS : FEAT_TREES);
            features[2].terrain[h] = FEAT_MOUNTAIN;
            features[3].terrain[h] = FEAT_DIRT;
        }
        features[1].feat = FEAT_GRASS;
        features[2].feat = FEAT_MOUNTAIN;
        features[3].feat = FEAT_DIRT;
        features[3].road = 1 | 4;
        features[1].level = 3;
        features[3].level = 5;
        wf_info = features.data();
        max_wf_idx = 4;
        max_wild_x = max_wild_y = 4;
        cells.assign(16, wilderness_map{});
        for (int i = 0; i < 16; i++) {
            // Terrains repeat every three cells in row order. Cell (1, 1) has index 5, so it gets
            // terrain 1 + 5 % 3 = 3, the road field, while (0, 1) gets terrain 2, all mountain.
            // The tests pick their cells by this pattern.
            cells[i].feat = 1 + i % 3;
            // Each cell gets a seed of its own, 1085 for index 5, so two builds of one cell can be
            // compared whatever the main random state is.
            cells[i].seed = 1000u + 17u * i;
        }
        for (int y = 0; y < 4; y++)
            rows.push_back(&cells[y * 4]);
        wild_map = rows.data();
        cave.set_flags(FEAT_MOUNTAIN, FF1_NO_WALK | FF1_NO_VISION | FF1_WALL);
        cave.set_flags(FEAT_SHOP, FF1_REMEMBER);
        for (int s = 0; s < 10; s++)
            stores[s].flags1 = s < 6 ? 0x100 : 0; // RANDOM for the first six
        st_info = stores.data();
        max_st_idx = 10;
        current_dungeon_idx = LF_SURFACE;
        dun_level = 0;
        set_feature_mix();
        // Every test starts from the same main random state, whatever ran before it.
        rand_state_table.index = 0;
        rand_seed_state(3);
    }
    // This body runs before the member vectors are destroyed, so the globals are back on their old
    // tables before the memory behind them goes.
    ~world_fixture() {
        wf_info = saved_wf, max_wf_idx = saved_max_wf, wild_map = saved_map;
        max_wild_x = saved_wx, max_wild_y = saved_wy, st_info = saved_st, max_st_idx = saved_max_st;
    }
    int cell_index(int y, int x) { return y * 4 + x; }
};

} // namespace

TEST(Wilderness, ACellBuildsTheSameEveryTime) {
    world_fixture w;
    build_wilderness_area(1, 1, true, false, false);
    std::vector<byte> first = features_of_level();
    rand_seed_state(999); // another main state: the cell's own seed decides
    build_wilderness_area(1, 1, true, false, false);
    EXPECT_EQ(features_of_level(), first);
    // Cell (1, 1) is a road field, so the level expected here is 5.
    EXPECT_EQ(monster_level, w.features[w.cells[w.cell_index(1, 1)].feat].level);
    // The road cell has its roads.
    build_wilderness_area(0, 2, true, false, false);
    // Cell (0, 2) has terrain 3 as well. One grid is probed on column 99 above the middle and one
    // on row 33 to the right of it; without roads both would be dirt.
    EXPECT_EQ(cave_grid[10][99].feat, FEAT_FLOOR);
    EXPECT_EQ(cave_grid[33][150].feat, FEAT_FLOOR);
}

TEST(Wilderness, AnAllWallCellGetsOneGrassGrid) {
    world_fixture w;
    // Cell (0, 1) has mountain at every height, so no random outcome can leave it an open grid;
    // the grass at the middle has to come from the fallback.
    EXPECT_EQ(build_wilderness_area(0, 1, true, false, false), 1);
    EXPECT_EQ(cave_grid[33][99].feat, FEAT_GRASS);
    EXPECT_EQ(cave_grid[20][40].feat, FEAT_MOUNTAIN);
}

TEST(Wilderness, TheFrameShowsTheNeighbours) {
    world_fixture w;
    player->wilderness_y = 1;
    player->wilderness_x = 1;
    player->oldpy = 30;
    player->oldpx = 90;
    generate_wilderness_level(true);
    // The frame row is copied now because building the neighbour below overwrites the same
    // cave_grid. Columns 0 and MAX_WID - 1 are left out, so the corners are not compared.
    std::vector<byte> north_row(MAX_WID);
    for (int x = 1; x < MAX_WID - 1; x++)
        north_row[x] = cave_grid[0][x].mimic;
    // The frame's real feature stays permanent wall; only its mimic takes the neighbour's look.
    for (int x = 0; x < MAX_WID; x += 50)
        EXPECT_EQ(cave_grid[0][x].feat, FEAT_PERM_SOLID);
    build_wilderness_area(0, 1, true, false, false);
    for (int x = 1; x < MAX_WID - 1; x++)
        ASSERT_EQ(north_row[x], cave_grid[64][x].feat) << x;
    // The north cell is mountain while the player's own cell is dirt with roads, so the match
    // above can't come from the cell's own terrain.
    EXPECT_EQ(w.features[w.cells[w.cell_index(0, 1)].feat].terrain[0], FEAT_MOUNTAIN);
    EXPECT_EQ(player->py, 30);
    EXPECT_EQ(player->px, 90);
}

// The remembered grid was taken as it was: a town door the player stood in when recalled away is shut
// again when the town is rebuilt, no attempt could place the player, and the game ended there.
TEST(Wilderness, ARememberedGridThatTakesNobodyPutsThePlayerAtTheNearestThatDoes) {
    world_fixture w;
    player->wilderness_y = 0;
    player->wilderness_x = 1; // all mountain but the grass grid at the middle
    player->oldpy = 20;
    player->oldpx = 40;
    // Cleared so that the position checked at the end must have been set by the generation.
    player->py = player->px = 0;
    generate_wilderness_level(true);
    // Shows that the remembered grid really was blocked; otherwise the checks below would not
    // exercise the fallback.
    EXPECT_EQ(cave_grid[20][40].feat, FEAT_MOUNTAIN);
    EXPECT_EQ(player->py, 33);
    EXPECT_EQ(player->px, 99);
}

TEST(Wilderness, DayLightsEverythingAndNightForgets) {
    world_fixture w;
    player->wilderness_y = 2;
    player->wilderness_x = 2;
    // The daylight check asks for CAVE_MARK as well as CAVE_GLOW, so the option for remembering
    // lit grids is switched on first.
    view_perma_grids = TRUE;
    turn = 100;
    generate_wilderness_level(true);
    for (int y = 0; y < MAX_HGT; y += 7)
        for (int x = 0; x < MAX_WID; x += 11)
            ASSERT_EQ(cave_grid[y][x].info & (CAVE_GLOW | CAVE_MARK), CAVE_GLOW | CAVE_MARK);
    // The night level is generated over the array the day left lit and marked, so this also shows
    // that old flags are removed. Features with FF1_REMEMBER are exempt from the check.
    turn = 60000;
    generate_wilderness_level(true);
    for (int y = 0; y < MAX_HGT; y += 7)
        for (int x = 0; x < MAX_WID; x += 11)
            if (!(f_info[cave_grid[y][x].feat].flags1 & FF1_REMEMBER)) {
                ASSERT_FALSE(cave_grid[y][x].info & (CAVE_GLOW | CAVE_MARK)) << y << "," << x;
            }
}

// The neighbours' builds left specials, marks and monsters of their own in the shared array.
TEST(Wilderness, NothingOfANeighbourBuildStays) {
    world_fixture w;
    player->wilderness_y = 1;
    player->wilderness_x = 2;
    // The value is planted on every grid, frame included, and then looked for on every grid: one
    // that the generation failed to reset would still hold 77.
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++)
            cave_grid[y][x].special = 77;
    turn = 60000;
    generate_wilderness_level(true);
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++)
            ASSERT_NE(cave_grid[y][x].special, 77) << y << "," << x;
}

// The surface kept its sleeping monsters more than 4 grids from the player, not more than 3. Only the
// roads of the road cell are floor here, so placements crowd along the one the player stands on.
TEST(Wilderness, MonstersComeFromMoreThanThreeGridsAway) {
    monster_fixture races; // the sample module's races, under the world's own level
    for (int i = 1; i < max_r_idx; i++)
        r_info[i].flags1 &= ~(RF1_FRIENDS | RF1_ESCORT | RF1_ESCORTS); // the rule is the leader's alone
    world_fixture w;
    w.cave.set_flags(FEAT_DIRT, 0);
    player->wilderness_y = 0;
    player->wilderness_x = 2;
    // Grid (10, 99) lies on the road of this cell, so the player can be put exactly there.
    player->oldpy = 10;
    player->oldpx = 99;
    // Starts far above the expected 4, so a run that places no monsters at all fails too.
    int nearest = MAX_WID;
    // One level may have no monster at the limit. Over 20 seeds the minimum must be exactly 4,
    // which fails both if one comes nearer and if the nearest grids allowed are never used.
    for (unsigned seed = 1; seed <= 20; seed++) {
        rand_seed_state(seed);
        generate_wilderness_level(false);
        for (int i = 1; i < m_max; i++) {
            // A slot with no race holds no monster, and its coordinates mean nothing.
            if (!m_list[i].r_idx) continue;
            nearest = std::min(nearest, distance(m_list[i].fy, m_list[i].fx, player->py, player->px));
        }
    }
    EXPECT_EQ(nearest, 4);
}

TEST(Wilderness, ACellOnTheMapEdgeReadsItselfForTheMissingNeighbours) {
    world_fixture w;
    player->wilderness_y = 0;
    player->wilderness_x = 0;
    generate_wilderness_level(true);
    build_wilderness_area(0, 0, true, false, false);
    std::vector<byte> own_bottom(MAX_WID);
    for (int x = 1; x < MAX_WID - 1; x++)
        own_bottom[x] = cave_grid[64][x].feat;
    // The build above replaced the level in cave_grid, so it is generated again before its frame
    // is read. The cell's fixed seed makes both builds give the same row 64.
    generate_wilderness_level(true);
    for (int x = 1; x < MAX_WID - 1; x++)
        ASSERT_EQ(cave_grid[0][x].mimic, own_bottom[x]) << x;
}

TEST(Wilderness, TheOverviewMap) {
    world_fixture w;
    w.cells[w.cell_index(2, 3)].entrance = 1002;
    w.cells[w.cell_index(1, 1)].known = TRUE;
    player->wilderness_y = 2;
    player->wilderness_x = 1;
    build_overview_map();
    EXPECT_EQ(cave_grid[2][3].feat, FEAT_MORE);
    // The entrance number is stored less 1000: 1002 becomes 2.
    EXPECT_EQ(cave_grid[2][3].special, 2);
    EXPECT_EQ(cave_grid[0][0].feat, FEAT_GRASS);
    // Grid (10, 10) is outside the 4 x 4 overworld and gets the filler feature.
    EXPECT_EQ(cave_grid[10][10].feat, FEAT_EKKAIA);
    EXPECT_TRUE(cave_grid[1][1].info & CAVE_MARK);
    // One overview grid stands for one cell, so the player's wilderness coordinates serve directly
    // as the position.
    EXPECT_EQ(player->py, 2);
    EXPECT_EQ(player->px, 1);
    // Revealing never reaches past the map.
    reveal_wilderness_area(0, 0, 0, 10);
    EXPECT_TRUE(w.cells[w.cell_index(1, 2)].known);
    // Nothing is checked after this call; it only has to return.
    reveal_wilderness_area(2, 2, 5, 5);
}

TEST(Wilderness, AnOverworldLargerThanTheOverviewMapIsRefused) {
    quit_catcher catcher;
    // No world_fixture is used here, so the test restores the size itself. EXPECT_THROW catches
    // the exception, so the restoring line is still reached.
    u16 saved_x = max_wild_x;
    max_wild_x = 250;
    EXPECT_THROW(init_wilderness_map(), quit_called);
    max_wild_x = saved_x;
}

TEST(Towns, EachLayoutKeepsItsPicture) {
    struct {
        const char* name;
        void (*build)(int, int, int);
        unsigned seed;
    } cases[] = {{"town_normal", town_gen_normal, 2},
                 {"town_circle", town_gen_circle, 3},
                 {"town_hidden", town_gen_hidden, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world_fixture w;
        current_dungeon_idx = LF_DUNGEON;
        dun_level = 10;
        // The fixture did this for the surface; it is done again now that the dungeon and depth
        // have changed.
        set_feature_mix();
        cur_hgt = 22;
        cur_wid = 66;
        // The whole array is reset, not just the 22 x 66 level, and grids beyond it become
        // permanent wall. The size must be set before this loop, since in_bounds_inner depends on
        // it.
        for (int y = 0; y < MAX_HGT; y++)
            for (int x = 0; x < MAX_WID; x++) {
                cave_grid[y][x] = cave_type{};
                cave_set_feat(y, x, in_bounds_inner(y, x) ? FEAT_FLOOR : FEAT_PERM_SOLID);
            }
        // Seeded right before the build, so the golden picture depends on this seed alone.
        rand_seed_state(c.seed);
        c.build(1, 0, 0);
        int shops = 0;
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                if (cave_grid[y][x].feat == FEAT_SHOP) {
                    shops++;
                    EXPECT_TRUE(cave_grid[y][x].info & CAVE_FREE);
                    // Only stores 0 to 5 carry the RANDOM flag, so no other may be chosen. With
                    // eight shops some store must appear more than once.
                    EXPECT_LT(cave_grid[y][x].special, 6);
                }
        // The hidden layout is held to no fixed number of shops here; its golden picture still
        // covers them.
        if (c.build != town_gen_hidden) {
            EXPECT_EQ(shops, 8);
        }
        check_golden(c.name, level_picture());
    }
}

TEST(Towns, NoTownOnASmallLevelAndStoresByRarity) {
    world_fixture w;
    // Half the height and width used for the layouts above, too small for a town, so town_num must
    // stay 0.
    cur_hgt = 11;
    cur_wid = 33;
    town_gen(1);
    EXPECT_EQ(player->town_num, 0);
    int list[256];
    // The choice is random, so it is drawn 20 times; only the first n entries of the list are
    // filled in.
    for (int i = 0; i < 20; i++) {
        int n = choose_town_stores(list);
        for (int k = 0; k < n; k++)
            EXPECT_LT(list[k], 6);
    }
}
