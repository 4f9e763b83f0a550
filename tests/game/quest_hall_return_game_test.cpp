// Where the player stands in town after taking a quest at the Quest hall, and after coming back up
// from the quest's level.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "player/player_type.h"
#include "support/game_session.h"
#include "support/headless_session.h"

namespace {

// From the arrival grid down the road to the Quest hall's door, which opens the hall.
const std::string to_the_quest_hall = std::string(17, '2') + std::string(5, '6') + "3";
// From the Quest hall's door round the hall and down the road to the wolves' hut, and in.
const std::string hall_to_the_wolves =
    "7" + std::string(4, '4') + std::string(6, '2') + std::string(5, '4') + "1>";
// The debug script prompt: every monster in view takes 500 damage and dies as any killed monster does.
const std::string dispel_all = "{Ctrl+a}y>dispel_monsters(500){Return}";

std::string where(const game_session& game) {
    const cave_type& c = cave_grid[player->py][player->px];
    return "at " + std::to_string(player->py) + "," + std::to_string(player->px) + " on feature " +
           std::to_string(c.feat) + " (special " + std::to_string(c.special) + ")\n" +
           screen_text(game.session.backend);
}

// Leaving a quest's level by its way out forgot where the quest had been entered: the player came back
// at the town's arrival point, far from the hut on the town's southern edge.
TEST(quest_hall_return_game, the_player_comes_back_where_the_quest_was_entered) {
    struct return_case {
        const char* what;
        bool into_the_hut; // cleared and left by its way out
        int feat, special;
    } cases[] = {
        {"the quest taken, on the hall's door", false, FEAT_SHOP, 16},
        {"the hut cleared and left, on its entrance", true, FEAT_QUEST_ENTER, 22},
    };
    for (const return_case& c : cases) {
        SCOPED_TRACE(c.what);
        game_session game;
        add_hook(HOOK_GAME_START, game_send_folk_away, "test folk away");
        std::string keys = to_the_quest_hall + "q{Escape}";
        if (c.into_the_hut) keys += hall_to_the_wolves + dispel_all + "<";
        game.play(keys);
        del_hook(HOOK_GAME_START, game_send_folk_away);
        EXPECT_EQ(dun_level, 0);
        EXPECT_EQ(player->inside_quest, 0);
        const cave_type& here = cave_grid[player->py][player->px];
        EXPECT_EQ(here.feat, c.feat) << where(game);
        EXPECT_EQ(here.special, c.special) << where(game);
    }
}

} // namespace
