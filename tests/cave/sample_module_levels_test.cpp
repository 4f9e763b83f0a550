// Levels of the sample module's own dungeons after a real start-up: every level the module can make
// keeps the frame and stands the player on open ground.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/generate.h"
#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_game.h"
#include "gamedata/level_desc.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/temp_lib.h"

TEST(SampleModuleLevels, EveryDungeonDepthMakesAPlayableLevel) {
    temp_lib lib;
    headless_session session;
    init_game();
    Rand_quick = FALSE;
    for (int d = 1; d < max_d_idx; d++) {
        const dungeon_info_type& dungeon = d_info[d];
        for (int depth = dungeon.mindepth; depth <= dungeon.maxdepth; depth++) {
            SCOPED_TRACE(testing::Message() << "dungeon " << d << " depth " << depth);
            current_dungeon_idx = static_cast<s16>(d);
            dun_level = static_cast<s16>(depth);
            rand_state_table.index = 0;
            rand_seed_state(100 * d + depth);
            generate_level();
            ASSERT_TRUE(in_bounds_inner(player->py, player->px));
            EXPECT_FALSE(f_info[cave_grid[player->py][player->px].feat].flags1 & FF1_NO_WALK);
            for (int y = 0; y < cur_hgt; y++)
                for (int x = 0; x < cur_wid; x++)
                    if (!in_bounds_inner(y, x)) {
                        ASSERT_TRUE(f_info[cave_grid[y][x].feat].flags1 & FF1_PERMANENT) << y << "," << x;
                    }
        }
    }
    // The surface: the start cell holds the first town with its shops, the player on open ground.
    current_dungeon_idx = 0;
    dun_level = 0;
    player->oldpy = player->oldpx = 0;
    generate_level();
    EXPECT_TRUE(in_bounds_inner(player->py, player->px));
    EXPECT_FALSE(f_info[cave_grid[player->py][player->px].feat].flags1 & FF1_NO_WALK);
    EXPECT_EQ(player->town_num, 1);
    int shops = 0;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            shops += cave_grid[y][x].feat == FEAT_SHOP;
    EXPECT_EQ(shops, 4);
    clear_hook_lists();
    // Later tests install their own feature table over this one; it stays reachable for the process.
    static feature_type* started_features = f_info;
    (void)started_features;
}

// The module's long dungeon shows every generator a player can meet: the level files pick them in turn.
TEST(SampleModuleLevels, TheColdStairUsesEachGenerator) {
    temp_lib lib;
    headless_session session;
    init_game();
    std::set<std::string> used;
    for (int d = 1; d < max_d_idx; d++) {
        if (d_info[d].maxdepth - d_info[d].mindepth < 9) continue;
        current_dungeon_idx = static_cast<s16>(d);
        for (int depth = d_info[d].mindepth; depth <= d_info[d].maxdepth; depth++) {
            dun_level = static_cast<s16>(depth);
            char name[LEVEL_DESC_LINE_SIZE];
            used.insert(get_dungeon_generator(name) ? name : d_info[d].generator);
        }
    }
    EXPECT_EQ(used, (std::set<std::string>{"dungeon", "life", "maze"}));
    clear_hook_lists();
}
