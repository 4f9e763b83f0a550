// The player and dungeon script packages as the sample's scripts use them: where the player is.
#include <gtest/gtest.h>

#include "cave/level_state.h"
#include "foundation/script_host.h"
#include "player/player_type.h"
#include "support/lua_snippets.h"

namespace {

// Scripts read where the player stands and may change the record's fields, but never which record
// `player` is: the engine reads it everywhere.
TEST(player_package, scripts_read_where_the_player_is_and_keep_its_record) {
    lua_State* L = script_host_state();
    player_type* before = player;
    dun_level = 3;
    player->town_num = 2;
    player->wild_mode = 1;
    run_table(
        L,
        {
            {"return dun_level, player.town_num, player.wild_mode", "3,2,1"},
            {"player.wild_mode = 0; return player.wild_mode", "0"},
            {"player = nil",
             "error: invalid type in variable assignment.\n     value is 'nil'; 'player_type' expected.\n"},
            {"return player.town_num", "2"},
        });
    EXPECT_EQ(player, before);
    EXPECT_EQ(player->wild_mode, 0);
    dun_level = 0;
    player_record_wipe();
}

} // namespace
