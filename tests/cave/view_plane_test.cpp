// The view's dense copy of the wall, glow and monster-light bits never drifts from the grid records,
// whatever wrote them: the generators, the setters, the view and monster light, a fresh array.
#include <gtest/gtest.h>

#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/view.h"
#include "cave/view_plane.h"
#include "foundation/random.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "player/player_type.h"
#include "support/cave_fixture.h"
#include "support/level_fixture.h"
#include "support/map_picture.h"
#include "support/view_plane_check.h"

// Drives the writers of grid flags and asks view_plane_drift after them whether the dense copy
// still matches the records. Whole levels, random setter calls mixed with view updates, moving
// monster light and a newly allocated grid array each get their turn. View marks have no second
// copy to compare, so they are tested by counting them before and after a new level.
TEST(ViewPlane, EveryGeneratorLeavesItInStep) {
    level_fixture fx;
    for (int dungeon = 0; dungeon < LF_DUNGEON_COUNT; dungeon++)
        for (unsigned seed = 1; seed <= 4; seed++) {
            SCOPED_TRACE(testing::Message() << "dungeon " << dungeon << " seed " << seed);
            // The surface is built at depth 0, the other dungeons at 15, 20, 25 and 30 for seeds 1
            // to 4.
            fx.generate(dungeon, dungeon == LF_SURFACE ? 0 : 10 + 5 * int(seed), 900u + seed);
            EXPECT_EQ(view_plane_drift(), "in step");
        }
}

// The view's marks live in the plane alone, so a new level must clear them there: the record wipe that
// once cleared them no longer reaches them.
TEST(ViewPlane, ANewLevelStartsOutOfSight) {
    level_fixture fx;
    fx.generate(LF_CLASSIC, 12, 901u);
    player->cur_lite = 2;
    update_view();
    int marked = 0;
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++)
            marked += cave_view_marks(y, x) != 0;
    // Without marks on the first level, the zero check after the second would pass without proving
    // anything.
    ASSERT_GT(marked, 0);
    fx.generate(LF_CLASSIC, 12, 902u);
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++)
            ASSERT_EQ(cave_view_marks(y, x), 0) << y << "," << x;
    view_n = 0;
    player->cur_lite = 0;
}

TEST(ViewPlane, SettersAndTheSweepKeepItInStep) {
    cave_fixture fx;
    rand_seed_state(11);
    const int feats[] = {FEAT_FLOOR,      FEAT_DOOR_HEAD, FEAT_RUBBLE,
                         FEAT_WALL_EXTRA, FEAT_GRASS,     FEAT_GLASS_WALL};
    // The set mixes mirrored bits with CAVE_MARK and CAVE_ROOM, which the plane does not copy, and
    // 0xFFFF touches both sorts at once.
    const u16 bits[] = {CAVE_GLOW, CAVE_MLIT, CAVE_WALL, CAVE_MARK, CAVE_GLOW | CAVE_ROOM, 0xFFFF};
    for (int i = 0; i < 20000; i++) {
        int y = rand_div_int(MAX_HGT), x = rand_div_int(MAX_WID);
        u16 b = bits[rand_div_int(N_ELEMENTS(bits))];
        switch (rand_div_int(4)) {
        case 0:
            cave_set_feat(y, x, feats[rand_div_int(N_ELEMENTS(feats))]);
            break;
        case 1:
            cave_info_add(y, x, b);
            break;
        case 2:
            cave_info_remove(y, x, b);
            break;
        default:
            cave_set_info(y, x, b);
            break;
        }
        // Twenty view updates are interleaved with the writes, each from a random grid at least
        // one step inside the array's edge.
        if (i % 1000 == 0) {
            player->py = static_cast<s16>(1 + rand_div_int(MAX_HGT - 2));
            player->px = static_cast<s16>(1 + rand_div_int(MAX_WID - 2));
            update_view();
        }
    }
    EXPECT_EQ(view_plane_drift(), "in step");
    cave_grid_alloc();
    EXPECT_EQ(view_plane_drift(), "in step");
}

TEST(ViewPlane, MonsterLightKeepsItInStep) {
    map_picture map({
        "#########",
        "#.......#",
        "#...@...#",
        "#.......#",
        "#########",
    });
    std::vector<monster_race> races(2);
    races[1].flags9 = RF9_HAS_LITE;
    std::vector<monster_type> monsters(4);
    // Index 1 is the single light carrier, two columns to the right of the player at (2, 4).
    monsters[1].r_idx = 1;
    monsters[1].fy = 2;
    monsters[1].fx = 6;
    r_info = races.data();
    max_r_idx = 2;
    m_list = monsters.data();
    max_m_idx = 4;
    m_max = 2;
    // The player carries no light, leaving the monster as the light source under test.
    player->cur_lite = 0;
    update_view();
    update_monster_light();
    // Shows that something was lit, so the comparison is not made on an unlit map.
    EXPECT_NE(lite_n, 0);
    EXPECT_EQ(view_plane_drift(), "in step");
    // Crossing to the player's other side makes the update drop old light as well as add new. The
    // view is refreshed first, as before.
    monsters[1].fx = 2;
    update_view();
    update_monster_light();
    EXPECT_EQ(view_plane_drift(), "in step");
    forget_monster_light();
    EXPECT_EQ(view_plane_drift(), "in step");
    // The tables are local vectors, so the globals must let go of them before they are destroyed.
    m_list = nullptr;
    max_m_idx = 0;
    m_max = 1;
    r_info = nullptr;
    max_r_idx = 0;
}
