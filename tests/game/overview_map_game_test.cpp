// A headless game on the sample module: the overview map entered from the town's surface and left again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/level_state.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "player/player_type.h"
#include "support/game_session.h"
#include "support/shown_messages.h"

namespace {

struct seen {
    char key;
    bool wild_mode;
    int level;
    int y, x; // on the overview map the player's grid is the map cell
};
std::vector<seen> keys_read;

bool note_map(const char*) {
    keys_read.push_back({char(command_key), player->wild_mode != 0, dun_level, player->py, player->px});
    return false;
}

TEST(overview_map_game, the_map_is_entered_and_left_from_the_surface) {
    game_session game;
    keys_read.clear();
    add_hook(HOOK_KEYPRESS, note_map, "test map");
    EXPECT_EQ(game.play("<>{Ctrl+x}", 7), "");
    ASSERT_EQ(keys_read.size(), 3u);
    EXPECT_FALSE(keys_read[0].wild_mode);
    EXPECT_TRUE(keys_read[1].wild_mode) << "'<' on the surface goes up onto the overview map";
    EXPECT_EQ(keys_read[1].y, 2) << "the map cell of the first town";
    EXPECT_EQ(keys_read[1].x, 2);
    EXPECT_FALSE(keys_read[2].wild_mode) << "'>' on the map goes back down into the town";
    EXPECT_EQ(keys_read[2].level, 0);
    EXPECT_FALSE(player->wild_mode);
}

} // namespace
