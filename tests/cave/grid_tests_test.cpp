// distance, grid_is_destructible, grid_is_wall_like and no_lite as tables.
#include <gtest/gtest.h>

#include <vector>

#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/view_plane.h"
#include "support/cave_fixture.h"
#include "gamedata/object_info.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/player_type.h"

// Drives the grid queries with small hand-made states, one table row at a time, naming the row in
// a SCOPED_TRACE so that a failure can be found. The pile tests go through pile_fixture, which
// lends its own object and kind arrays to the global pointers and links three objects on one grid.
// The wall and light tests set grid fields or flags directly.
TEST(GridTests, Distance) {
    struct {
        // The expected d is the longer side plus half the shorter, rounded down: (10,10) to (5,20)
        // spans 5 and 10, giving 10 + 2 = 12.
        int y1, x1, y2, x2, d;
    } cases[] = {{0, 0, 3, 4, 5}, {0, 0, 4, 4, 6}, {0, 0, 0, 7, 7},     {0, 0, 0, 0, 0},
                 {0, 0, 4, 3, 5}, {0, 0, 7, 0, 7}, {10, 10, 5, 20, 12}, {3, 1, 0, 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y1 << "," << c.x1 << " - " << c.y2 << "," << c.x2);
        EXPECT_EQ(distance(c.y1, c.x1, c.y2, c.x2), c.d);
        EXPECT_EQ(distance(c.y2, c.x2, c.y1, c.x1), c.d);
    }
}

namespace {
struct pile_fixture : cave_fixture {
    std::vector<object_type> objects = std::vector<object_type>(8);
    std::vector<object_kind> kinds = std::vector<object_kind>(4);
    pile_fixture() {
        max_o_idx = 8;
        o_list = objects.data();
        max_k_idx = 4;
        k_info = kinds.data();
        kinds[3].flags3 = TR3_NORM_ART;
        for (int i = 1; i < 8; i++)
            objects[i].k_idx = 1;
    }
    // The body runs before the vectors are destroyed, so the globals do not outlive their storage.
    // It clears them instead of restoring older values, so two of these fixtures must not overlap.
    ~pile_fixture() {
        o_list = nullptr;
        max_o_idx = 0;
        k_info = nullptr;
        max_k_idx = 0;
    }
    // A pile of objects 1 -> 2 -> 3 on grid (4, 4); the second one made special by the case.
    void pile(int feat) {
        cave_set_feat(4, 4, feat);
        cave_grid[4][4].o_idx = 1;
        objects[1].next_o_idx = 2;
        // Object 3 keeps the zero link it was created with, and that zero ends the pile.
        objects[2].next_o_idx = 3;
    }
};
} // namespace

TEST(GridTests, Destructible) {
    struct {
        const char* what;
        int feat;
        void (*second)(object_type*);
        bool expect;
    } cases[] = {
        {"granite, plain pile", FEAT_WALL_EXTRA, [](object_type*) {}, true},
        {"permanent rock", FEAT_PERM_SOLID, [](object_type*) {}, false},
        {"artifact second", FEAT_FLOOR, [](object_type* o) { o->name1 = 4; }, false},
        {"random name second", FEAT_FLOOR, [](object_type* o) { o->art_name = 9; }, false},
        {"random artifact class", FEAT_FLOOR, [](object_type* o) { o->tval = TV_RANDART; }, false},
        {"artifact kind", FEAT_FLOOR, [](object_type* o) { o->k_idx = 3; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pile_fixture fx;
        fx.pile(c.feat);
        // Object 2 sits in the middle, so the artifact is found only by following the link from
        // object 1.
        c.second(&fx.objects[2]);
        EXPECT_EQ(grid_is_destructible(4, 4), c.expect);
    }
    pile_fixture fx;
    cave_set_feat(6, 6, FEAT_WALL_EXTRA);
    EXPECT_TRUE(grid_is_destructible(6, 6));
}

// A pile whose links run in a circle must not hang the test.
TEST(GridTests, DestructibleStopsOnACircularPile) {
    pile_fixture fx;
    fx.pile(FEAT_FLOOR);
    fx.objects[3].next_o_idx = 1;
    EXPECT_TRUE(grid_is_destructible(4, 4));
}

TEST(GridTests, WallLike) {
    cave_fixture fx(200);
    struct {
        const char* what;
        int feat, mimic;
        bool expect;
    } cases[] = {
        {"granite", FEAT_WALL_EXTRA, 0, true},
        {"door with the wall flag", FEAT_DOOR_HEAD, 0, false},
        {"granite shown as a door", FEAT_WALL_EXTRA, FEAT_DOOR_HEAD, false},
        {"floor shown as granite", FEAT_FLOOR, FEAT_WALL_EXTRA, true},
        {"glass wall", FEAT_GLASS_WALL, 0, false},
        {"illusion wall", FEAT_ILLUS_WALL, 0, true},
        {"grass", FEAT_GRASS, 0, false},
        {"beyond the features", FEAT_SMALL_TREES, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cave_type grid{};
        grid.feat = static_cast<byte>(c.feat);
        // A nonzero mimic decides in place of feat: a floor with granite as its mimic counts as a
        // wall, granite with a door as its mimic does not.
        grid.mimic = static_cast<byte>(c.mimic);
        EXPECT_EQ(grid_is_wall_like(&grid), c.expect);
    }
    // The feature expected to be false under the fixture built with 200 must be true under the
    // default one.
    cave_fixture full;
    cave_type trees{};
    trees.feat = FEAT_SMALL_TREES;
    EXPECT_TRUE(grid_is_wall_like(&trees));
}

TEST(GridTests, NoLiteReadsThePlayersGrid) {
    cave_fixture fx;
    player->py = 10;
    player->px = 20;
    EXPECT_TRUE(no_lite());
    cave_info_add(10, 20, CAVE_SEEN);
    EXPECT_FALSE(no_lite());
}
