// A headless game on the sample module: a trap door in the Cold Stair drops the player to the next level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "cave/trap_place.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "gamedata/cave_info.h"
#include "player/player_type.h"
#include "support/game_session.h"
#include "support/shown_messages.h"

namespace {

std::vector<int> depths; // the depth each key was read on

// Random placement cannot be steered, so the trap door is put under the player's feet on the first level
// just before the '>' is carried out; the trap is the sample's own kind 39.
bool open_a_trap_door(const char*) {
    depths.push_back(dun_level);
    if (dun_level == 1 && command_key == '>') cave_grid[player->py][player->px].t_idx = TRAP_OF_TRAP_DOOR;
    return false;
}

TEST(trap_door_game, the_player_jumps_through_one_to_the_next_level) {
    game_session game;
    depths.clear();
    ASSERT_GT(max_t_idx, TRAP_OF_TRAP_DOOR);
    add_hook(HOOK_KEYPRESS, open_a_trap_door, "test trap door");
    // Three steps to the town's staircase, down to the Cold Stair's first level, then through the door.
    EXPECT_EQ(game.play("778>>{Ctrl+x}", 7), "");
    ASSERT_GE(depths.size(), 6u);
    EXPECT_EQ(std::vector<int>(depths.begin(), depths.begin() + 6), (std::vector<int>{0, 0, 0, 0, 1, 2}));
    EXPECT_EQ(current_dungeon_idx, 1);
    EXPECT_EQ(dun_level, 2);
    bool told = false;
    for (const std::string& s : shown())
        told |= s == "You deliberately jump through the trap door.";
    EXPECT_TRUE(told);
}

} // namespace
