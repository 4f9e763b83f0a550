// A headless game on the sample module: the warrior's shovel, wielded, clears rubble with `T`.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/hooks.h"
#include "gamedata/cave_info.h"
#include "objects/object_flags.h"
#include "player/player_type.h"
#include "support/game_session.h"
#include "support/shown_messages.h"

namespace {

// Rubble a player meets only in the dungeon, put beside him in the town as the game starts.
bool rubble_to_the_east(const char*) {
    int y = player->py, x = player->px + 1;
    cave_set_feat(y, x, FEAT_RUBBLE);
    cave_grid[y][x].info |= CAVE_MARK;
    return false;
}

// Digging needs a tool in the tool slot, rubble too; no class of the sample once started with one, so
// rubble that blocked a corridor could never be cleared.
TEST(digging_game, the_warriors_shovel_clears_rubble) {
    game_session game;
    add_hook(HOOK_GAME_START, rubble_to_the_east, "test rubble");
    // The shovel is the pack's sixth item; wielded, it goes to the tool slot, and the tunnel repeats.
    // A townsperson waking nearby interrupts the repeat, so the player takes it up again twice.
    EXPECT_EQ(game.play("wfT6T6T6{Ctrl+x}"), "");
    EXPECT_EQ(player->inventory_real[INVEN_TOOL].tval, TV_DIGGING);
    EXPECT_NE(cave_grid[player->py][player->px + 1].feat, FEAT_RUBBLE);
    const std::vector<std::string> told = shown();
    EXPECT_NE(std::find(told.begin(), told.end(), "You have removed the rubble."), told.end());
}

} // namespace
