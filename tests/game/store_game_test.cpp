// A headless game on the sample module: the player leaves an item at home, buys in the General store,
// and the stores keep their stock through a save and a load.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/wilderness.h"
#include "foundation/message_ring.h"
#include "game/store_type.h"
#include "game/stores.h"
#include "objects/object_flags.h"
#include "player/player_type.h"
#include "support/game_session.h"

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

TEST(store_game, a_character_drops_at_home_and_buys_in_the_general_store) {
    game_session game;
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
}

} // namespace
