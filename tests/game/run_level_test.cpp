// The connected staircase a level gets under the player when the stair commands asked for one.
#include <gtest/gtest.h>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "game/game_state.h"
#include "game/run_level.h"
#include "cave/dungeon_flags.h"
#include "gamedata/options.h"
#include "player/player_type.h"
#include "support/cave_fixture.h"

namespace {

// Only levels whose generator places no stairs get one, the downward requests first; FLAT levels use
// their own way features; the town and quest levels differ.
TEST(run_level, connected_stairs) {
    struct stair_case {
        s16 depth;
        u32 flags1, flags2;
        bool down_stair, down_shaft, up_shaft, up_stair;
        int feat;
    } cases[] = {
        {1, 0, DF2_NO_STAIR, true, false, false, false, FEAT_MORE},
        {1, DF1_FLAT, DF2_NO_STAIR, true, false, false, false, FEAT_WAY_MORE},
        {1, DF1_FLAT, DF2_NO_STAIR, false, false, false, true, FEAT_WAY_LESS},
        {1, 0, DF2_NO_STAIR, false, true, true, true, FEAT_SHAFT_DOWN},
        {1, 0, DF2_NO_STAIR, false, false, true, true, FEAT_SHAFT_UP},
        {1, 0, DF2_NO_STAIR, false, false, false, true, FEAT_LESS},
        {1, 0, 0, true, false, false, false, FEAT_FLOOR},
        {0, 0, DF2_NO_STAIR, true, false, false, false, FEAT_FLOOR},
    };
    cave_fixture cave;
    player_record_wipe();
    player->py = player->px = 5;
    dungeon_stair = TRUE;
    for (const stair_case& c : cases) {
        cave_set_feat(5, 5, FEAT_FLOOR);
        dun_level = c.depth;
        level_flags1 = c.flags1;
        level_flags2 = c.flags2;
        connect_down_stair = c.down_stair;
        connect_down_shaft = c.down_shaft;
        connect_up_shaft = c.up_shaft;
        connect_up_stair = c.up_stair;
        place_connected_stairs();
        EXPECT_EQ(cave_grid[5][5].feat, c.feat) << "depth " << c.depth << " flags " << c.flags1 << "/" << c.flags2;
        EXPECT_FALSE(connect_down_stair || connect_down_shaft || connect_up_stair || connect_up_shaft);
    }
    dungeon_stair = FALSE;
    level_flags1 = level_flags2 = 0;
    dun_level = 0;
}

} // namespace
