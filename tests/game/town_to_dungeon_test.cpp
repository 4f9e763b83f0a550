// A headless game on the sample module: from the town into the first dungeon.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "platform/headless.h"
#include "player/player_type.h"
#include "support/game_session.h"
#include "support/shown_messages.h"

namespace {

// Where the player stood when each key was read; the hooks take no context, so it lives here.
struct place {
    char key;
    bool wild_mode;
    int town, dungeon, level, feat;
    int wild_x, wild_y; // on the overview map the player's own grid is the cell
    int blessed;
};
std::vector<place> places;

bool note_place(const char*) {
    const player_type& p = *player;
    places.push_back({char(command_key), bool(p.wild_mode), p.town_num, current_dungeon_idx, dun_level,
                      cave_grid[p.py][p.px].feat,
                      p.wild_mode ? p.px : p.wilderness_x, p.wild_mode ? p.py : p.wilderness_y, p.blessed});
    return false;
}

// The sample module's first town (overworld column 2, row 2) has the Cold Stair's staircase three steps
// north of where the player arrives. The first level's script names the level from its description file
// and blesses whoever arrives.
TEST(town_to_dungeon, the_player_walks_from_the_town_into_the_first_dungeon) {
    game_session game;
    places.clear();
    add_hook(HOOK_KEYPRESS, note_place, "test place");
    EXPECT_EQ(game.play("778>{Ctrl+x}", 7), "");
    ASSERT_EQ(places.size(), 5u);

    const place& start = places[0];
    EXPECT_FALSE(start.wild_mode);
    EXPECT_EQ(start.town, 1) << "the game starts in the first town";
    EXPECT_EQ(start.level, 0);
    EXPECT_EQ(start.wild_x, 2);
    EXPECT_EQ(start.wild_y, 2);

    const place& on_stair = places[3];
    EXPECT_EQ(on_stair.key, '>');
    EXPECT_EQ(on_stair.level, 0);
    EXPECT_EQ(on_stair.feat, FEAT_MORE) << "the walk ends on the town's staircase";

    const place& below = places[4];
    EXPECT_FALSE(below.wild_mode);
    EXPECT_EQ(below.dungeon, 1);
    EXPECT_EQ(below.level, 1);
    EXPECT_EQ(current_dungeon_idx, 1);
    EXPECT_EQ(dun_level, 1);
    EXPECT_EQ(max_dlv[1], 1);
    EXPECT_GT(below.blessed, 0);
    EXPECT_EQ(on_stair.blessed, 0);
    bool told = false, greeted = false;
    for (const std::string& s : shown()) {
        told |= s == std::string("You go into ") + (d_text + d_info[1].text);
        greeted |= s == "The Gate Hall shimmers.";
    }
    EXPECT_TRUE(told);
    EXPECT_TRUE(greeted);
}

// At 80 columns the way down once cost four "-more-" prompts: a greeting on every level, a long
// description of the dungeon and a long greeting of the first level filled the lines. Two keys now pass
// them all: one for the way in, one before the level's feeling, which a new level shows on a line of its
// own. Prompts pass by themselves until the staircase key is read.
bool more_from_the_stair(const char*) {
    if (command_key == '>') auto_more = FALSE;
    return false;
}

TEST(town_to_dungeon, the_way_into_the_first_level_costs_two_more_prompts) {
    game_session game;
    game.closing_keys.clear();
    add_hook(HOOK_KEYPRESS, more_from_the_stair, "test more from the stair");
    EXPECT_EQ(game.play("778>  ", 7), HEADLESS_SCRIPT_END_MESSAGE);
    EXPECT_EQ(dun_level, 1);
    const std::string screen = screen_text(game.session.backend);
    std::string said;
    for (int age = std::min(message_count(), 8) - 1; age >= 0; age--)
        said += std::string(message_text_at(age)) + "\n";
    EXPECT_EQ(screen.find("-more-"), std::string::npos) << screen << said;
    del_hook(HOOK_KEYPRESS, more_from_the_stair);
}
} // namespace
