// A headless game on the sample module: the player leaves an item at home, buys in the General store,
// saves, and in a fresh start-up of the savefile walks back home and takes the item again.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/wilderness.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/play_game.h"
#include "game/store_type.h"
#include "game/stores.h"
#include "gamedata/init_game.h"
#include "gamedata/options.h"
#include "monsters/monster_list.h"
#include "objects/object_flags.h"
#include "player/player_type.h"
#include "player/prev_char.h"
#include "support/game_session.h"
#include "support/input_state.h"
#include "support/key_script.h"

namespace {

int pack_count(int tval) {
    int n = 0;
    for (int i = 0; i < INVEN_PACK; i++)
        if (player->inventory_real[i].tval == tval) n += player->inventory_real[i].number;
    return n;
}

bool said(const std::string& text) {
    for (int age = 0; age < message_count(); age++)
        if (std::string(message_text_at(age)).find(text) != std::string::npos) return true;
    return false;
}

// The town's folk are sent away as each sitting starts: one in the way would turn a step into an attack.
bool send_the_folk_away(const char*) {
    for (int m = 1; m < m_max; m++)
        if (m_list[m].r_idx) delete_monster_idx(m);
    return false;
}

// From the arrival grid: east and south into the home, drop the first pack item; back north and west,
// north past the buildings, west along the grass and south onto the General store's door (door 1), buy
// its first entry.
const char* const shopping = "6666662"
                             "da{Return}{Escape}"
                             "8444444"
                             "88888"
                             "4444444444444"
                             "2"
                             "pa{Return}{Return}{Escape}";

// From the General store's door back the way it came to the home's door, and get its first entry.
const char* const going_home = "8"
                               "6666666666666"
                               "22222"
                               "6666662"
                               "ga{Return}{Escape}";

TEST(store_game, a_character_drops_at_home_buys_saves_and_takes_it_back_after_a_reload) {
    game_session game;
    add_hook(HOOK_GAME_START, send_the_folk_away, "test folk away");
    std::string keys = shopping;
    EXPECT_EQ(game.play(keys + "{Ctrl+x}"), "");
    const store_type& home = town_info[1].store[STORE_HOME];
    EXPECT_EQ(home.stock_count, 1);
    EXPECT_TRUE(said("You drop "));
    EXPECT_TRUE(said("You bought "));
    EXPECT_TRUE(said("You have "));
    // The first entry of the General store is food: the pack holds the rations left and what was bought.
    EXPECT_EQ(home.stock[0].tval, TV_FOOD);
    EXPECT_GE(pack_count(TV_FOOD), home.stock[0].number + 1);
    const store_type& general = town_info[1].store[0];
    EXPECT_GT(general.stock_count, 0);
    EXPECT_GT(general.last_visit_turn, 0);
    const object_type left = home.stock[0];
    const int food_carried = pack_count(TV_FOOD);

    // A fresh start-up loads the savefile: the home's stock comes from the file, not from memory.
    town_info[1].store[STORE_HOME].stock_count = 0;
    option_words_init();
    option_vars_from_words();
    game_state_reset();
    input_state_reset();
    init_game();
    prev_char = prev_char_type{};
    Rand_quick = FALSE;
    game.session.backend.clear_script();
    test_keys::type_each(game.session.backend, std::string("c") + going_home + "{Ctrl+x}{Escape}{Escape}");
    try {
        play_game(false);
    } catch (const game_ended& end) {
        EXPECT_EQ(end.text, "");
    }
    ASSERT_TRUE(savefile_loaded);
    const store_type& home_again = town_info[1].store[STORE_HOME];
    EXPECT_EQ(home_again.stock_count, 0) << "the item left at home was not taken back";
    EXPECT_EQ(pack_count(TV_FOOD), food_carried + left.number);
    del_hook(HOOK_GAME_START, send_the_folk_away);
}

} // namespace
