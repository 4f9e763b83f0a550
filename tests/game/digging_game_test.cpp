// Headless games on the sample module: the warrior's shovel, wielded, clears rubble and trees with `T`.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/hooks.h"
#include "gamedata/cave_info.h"
#include "monsters/monster_list.h"
#include "objects/object_flags.h"
#include "player/player_type.h"
#include "support/game_session.h"
#include "support/shown_messages.h"

namespace {

// Rubble a player meets only in the dungeon, put beside him in the town as the game starts; the town's
// folk are sent away, since one waking up would interrupt the digging.
bool rubble_to_the_east(const char*) {
    for (int m = 1; m < m_max; m++)
        if (m_list[m].r_idx) delete_monster_idx(m);
    int y = player->py, x = player->px + 1;
    cave_set_feat(y, x, FEAT_RUBBLE);
    cave_info_add(y, x, CAVE_MARK);
    return false;
}

// Digging needs a tool in the tool slot, rubble too; no class of the sample once started with one, so
// rubble that blocked a corridor could never be cleared.
TEST(digging_game, the_warriors_shovel_clears_rubble) {
    game_session game;
    add_hook(HOOK_GAME_START, rubble_to_the_east, "test rubble");
    // The shovel is the pack's sixth item; wielded, it goes to the tool slot, and the tunnel repeats.
    EXPECT_EQ(game.play("wfT6{Ctrl+x}"), "");
    EXPECT_EQ(player->inventory_real[INVEN_TOOL].tval, TV_DIGGING);
    EXPECT_NE(cave_grid[player->py][player->px + 1].feat, FEAT_RUBBLE);
    const std::vector<std::string> told = shown();
    EXPECT_NE(std::find(told.begin(), told.end(), "You have removed the rubble."), told.end());
}

// Trees beside the player in the town, the folk sent away as for the rubble.
bool trees_to_the_east(const char* any) {
    game_send_folk_away(any);
    int y = player->py, x = player->px + 1;
    cave_set_feat(y, x, FEAT_TREES);
    cave_info_add(y, x, CAVE_MARK);
    return false;
}

// The same tool cuts trees down to grass, the repeated tunnel keeping at it; the sample's trees were
// once a floor feature, which the tunnel command refuses as air.
TEST(digging_game, the_warriors_shovel_cuts_down_trees) {
    game_session game;
    add_hook(HOOK_GAME_START, trees_to_the_east, "test trees");
    EXPECT_EQ(game.play("wfT6{Ctrl+x}"), "");
    EXPECT_EQ(cave_grid[player->py][player->px + 1].feat, FEAT_GRASS);
    const std::vector<std::string> told = shown();
    EXPECT_NE(std::find(told.begin(), told.end(), "You have cleared away the trees."), told.end());
}

} // namespace
