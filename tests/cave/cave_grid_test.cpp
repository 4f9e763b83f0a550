// The grid record, cave_set_feat's wall-bit invariant, the mixes and the neighbour tables.
#include <gtest/gtest.h>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "support/cave_fixture.h"
#include "foundation/random.h"

// Changes grids through cave_set_info, cave_set_feat, place_floor and place_filler, then reads the
// records back to check that CAVE_WALL agrees with whether the feature blocks sight. The tests
// that draw at random seed the generator first, so a failure can be repeated. The last two check
// the neighbour tables against written-out steps and the level limits at their edges.
TEST(CaveGrid, WallBitFollowsTheFeatureNotTheMimic) {
    cave_fixture fx;
    cave_type* c = &cave_grid[5][7];
    c->mimic = FEAT_WALL_OUTER;
    c->o_idx = 3;
    c->t_idx = 2;
    cave_set_info(5, 7, CAVE_GLOW | CAVE_MARK);

    // Only the wall bit may be added; the glow and mark bits set above must survive the change of
    // feature.
    cave_set_feat(5, 7, FEAT_WALL_EXTRA);
    EXPECT_EQ(c->feat, FEAT_WALL_EXTRA);
    EXPECT_EQ(c->info, CAVE_GLOW | CAVE_MARK | CAVE_WALL);

    // A mimic that blocks sight does not make the grid a wall: only feat counts.
    cave_set_feat(5, 7, FEAT_FLOOR);
    EXPECT_EQ(c->info, CAVE_GLOW | CAVE_MARK);
    EXPECT_EQ(c->mimic, FEAT_WALL_OUTER);
    EXPECT_EQ(c->o_idx, 3);
    EXPECT_EQ(c->t_idx, 2);
}

TEST(CaveGrid, InvariantHoldsAfterManyChanges) {
    cave_fixture fx;
    rand_seed_state(7);
    const int feats[] = {FEAT_FLOOR,      FEAT_DOOR_HEAD,  FEAT_RUBBLE,     FEAT_WALL_EXTRA, FEAT_GRASS,
                         FEAT_GLASS_WALL, FEAT_ILLUS_WALL, FEAT_PERM_SOLID, FEAT_SMALL_TREES};
    for (int i = 0; i < 5000; i++) {
        int y = rand_div_int(MAX_HGT), x = rand_div_int(MAX_WID);
        // Flips a random choice of the low 15 bits but masks out CAVE_WALL, which is left to
        // cave_set_feat alone.
        cave_set_info(y, x, cave_grid[y][x].info ^ static_cast<u16>(rand_div_int(0x8000) & ~CAVE_WALL));
        cave_set_feat(y, x, feats[rand_div_int(N_ELEMENTS(feats))]);
    }
    // Sweeps the full table, so grids the draws missed must satisfy the rule too.
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++) {
            const cave_type& c = cave_grid[y][x];
            // The expected answer comes from the feature's own flag, so the list above needs no
            // note of which features block sight.
            bool blocks = (f_info[c.feat].flags1 & FF1_NO_VISION) != 0;
            ASSERT_EQ((c.info & CAVE_WALL) != 0, blocks) << y << "," << x;
        }
}

TEST(CaveGrid, FloorAndFillerDrawFromTheirMixes) {
    cave_fixture fx;
    for (int i = 0; i < MIX_SIZE; i++) {
        // Grass fills the first 30 entries and floor the rest, so both should turn up among the
        // 100 grids placed below.
        floor_mix[i] = i < 30 ? FEAT_GRASS : FEAT_FLOOR;
        filler_mix[i] = FEAT_WALL_EXTRA;
    }
    rand_seed_state(3);
    int grass = 0;
    for (int x = 1; x < 101; x++) {
        place_floor(1, x);
        place_filler(2, x);
        if (cave_grid[1][x].feat == FEAT_GRASS) grass++;
        EXPECT_EQ(cave_grid[2][x].feat, FEAT_WALL_EXTRA);
        EXPECT_TRUE(cave_grid[2][x].info & CAVE_WALL);
    }
    // A loose band, 11 to 59 grass grids out of 100, checks the share without fixing the exact
    // draws.
    EXPECT_GT(grass, 10);
    EXPECT_LT(grass, 60);
    // The town makes no mix: a spent monster trap there turned into feature 0, where nobody walks.
    for (s16& f : floor_mix)
        f = FEAT_NONE;
    place_floor(1, 1);
    EXPECT_EQ(cave_grid[1][1].feat, FEAT_FLOOR);
}

TEST(CaveGrid, NeighbourOrderAndSteps) {
    // South, north, east, west, south-east, south-west, north-east, north-west, centre.
    const int expect_dy[9] = {1, -1, 0, 0, 1, 1, -1, -1, 0};
    const int expect_dx[9] = {0, 0, 1, -1, 1, -1, 1, -1, 0};
    for (int i = 0; i < 9; i++) {
        SCOPED_TRACE(i);
        // ddd turns a place in the order into a direction, which indexes ddy and ddx; ddy_ddd and
        // ddx_ddd hold the same steps already looked up. For i = 4, south-east, both routes must
        // give 1 and 1.
        EXPECT_EQ(ddy[ddd[i]], expect_dy[i]);
        EXPECT_EQ(ddx[ddd[i]], expect_dx[i]);
        EXPECT_EQ(ddy_ddd[i], expect_dy[i]);
        EXPECT_EQ(ddx_ddd[i], expect_dx[i]);
    }
}

TEST(CaveGrid, BoundsOfTheLevel) {
    cave_fixture fx;
    // Rows run 0 to 21 and columns 0 to 65; the inner area drops the outermost ring, leaving 1 to
    // 20 and 1 to 64. So (20, 65) is in bounds but not inner.
    cur_hgt = 22;
    cur_wid = 66;
    struct {
        int y, x;
        bool in, inner;
    } cases[] = {{0, 0, true, false},   {21, 65, true, false}, {22, 0, false, false}, {0, 66, false, false},
                 {-1, 3, false, false}, {1, 1, true, true},    {20, 64, true, true},  {20, 65, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "," << c.x);
        EXPECT_EQ(in_bounds(c.y, c.x), c.in);
        EXPECT_EQ(in_bounds_inner(c.y, c.x), c.inner);
    }
}
