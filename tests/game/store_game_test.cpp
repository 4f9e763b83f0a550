// A headless game on the sample module: the player leaves an item at home, buys in the General store,
// saves, and in a fresh start-up of the savefile walks back home and takes the item again; another
// walks through the doors of the four stores west and east of the town.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/wilderness.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "foundation/random.h"
#include "game/building_actions.h"
#include "game/game_state.h"
#include "game/play_game.h"
#include "game/store_type.h"
#include "game/stores.h"
#include "gamedata/init_game.h"
#include "gamedata/options.h"
#include "monsters/monster_list.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/object_value.h"
#include "game/store_commands.h"
#include "gamedata/object_info.h"
#include "gamedata/store_info.h"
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
    add_hook(HOOK_GAME_START, game_send_folk_away, "test folk away");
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
    EXPECT_EQ(game.play_loaded(going_home), "");
    ASSERT_TRUE(savefile_loaded);
    const store_type& home_again = town_info[1].store[STORE_HOME];
    EXPECT_EQ(home_again.stock_count, 0) << "the item left at home was not taken back";
    EXPECT_EQ(pack_count(TV_FOOD), food_carried + left.number);
    del_hook(HOOK_GAME_START, game_send_folk_away);
}

// What window 0 was given to draw, as one text.
std::string drawn(const game_session& game) {
    std::string all;
    for (const std::string& call : game.session.backend.calls(0))
        all += call + "\n";
    return all;
}

// From the arrival grid west along the road, north into the Armoury and south across the road into the
// Weaponsmith; then east along the road, north into the Alchemy shop and south into the Bookseller.
const char* const four_doors = "4444444444444444444444444"
                               "8{Escape}22{Escape}8"
                               "666666666666666666666666666666666666666666666666666"
                               "8{Escape}22{Escape}";

TEST(store_game, the_four_doors_beside_the_road_open_their_stores) {
    game_session game;
    add_hook(HOOK_GAME_START, game_send_folk_away, "test folk away");
    EXPECT_EQ(game.play(std::string(four_doors) + "{Ctrl+x}"), "");
    del_hook(HOOK_GAME_START, game_send_folk_away);
    const std::string screens = drawn(game);
    size_t after = 0;
    for (int store : {1, 2, 4, 8}) {
        const char* name = st_name + st_info[store].name;
        SCOPED_TRACE(name);
        // The store's title, in the order the walk passes the doors.
        const size_t at = screens.find(std::string(name) + " (", after);
        ASSERT_NE(at, std::string::npos);
        after = at;
        EXPECT_GT(town_info[1].store[store].stock_count, 0) << "a store with nothing to sell";
    }
}

// A known object of the first kind of the tval in the sample module that is worth something.
object_type sample_object(int tval) {
    object_type o{};
    for (int k = 1; k < max_k_idx; k++)
        if (k_info[k].tval == tval && k_info[k].cost > 0) {
            object_prep(&o, k);
            object_known(&o);
            break;
        }
    return o;
}

// The sample module's buying script looks at the object: each store takes the kinds it sells, the
// black market anything of value, and the home everything.
TEST(store_game, each_sample_store_buys_only_what_it_sells) {
    game_session game;
    EXPECT_EQ(game.play("{Ctrl+x}"), "");
    struct row {
        const char* name;
        int store, tval;
        bool takes;
    } rows[] = {
        {"the General store takes food", 0, TV_FOOD, true},
        {"the General store takes no sword", 0, TV_SWORD, false},
        {"the Weaponsmith takes a sword", 2, TV_SWORD, true},
        {"the Weaponsmith takes no potion", 2, TV_POTION, false},
        {"the Temple takes a potion", 3, TV_POTION, true},
        {"the Temple takes no food", 3, TV_FOOD, false},
        {"the Alchemist takes a scroll", 4, TV_SCROLL, true},
        {"the Magic shop takes a rod tip", 5, TV_ROD, true},
        {"the Magic shop takes a rod body", 5, TV_ROD_MAIN, true},
        {"the Magic shop takes a rune", 5, TV_RUNE1, true},
        {"the Magic shop takes a shape rune", 5, TV_RUNE2, true},
        {"the Magic shop takes no food", 5, TV_FOOD, false},
        {"the black market takes a sword", STORE_BLACK_MARKET, TV_SWORD, true},
        {"the home takes food", STORE_HOME, TV_FOOD, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const object_type o = sample_object(r.tval);
        ASSERT_NE(o.k_idx, 0);
        current_store_index = r.store;
        current_store = &town_info[1].store[r.store];
        EXPECT_EQ(store_accepts_item(&o), r.takes);
    }
    current_store = nullptr;
}

// Ordering for the black market by name: a request that names nothing passes silently, a declined or
// unpaid order leaves gold and stock alone, and a paid one puts the object in the black market's stock
// at five times its value; the store being visited stays the current one.
TEST(store_game, an_order_by_name_arrives_in_the_black_market) {
    game_session game;
    EXPECT_EQ(game.play("{Ctrl+x}"), "");
    store_type* general = &town_info[1].store[0];
    store_type* market = &town_info[1].store[STORE_BLACK_MARKET];
    market->stock_count = 0;
    const object_type ration = sample_object(TV_FOOD);
    const s32 cost = 5 * object_value_real(&ration);
    struct row {
        const char* name;
        const char* keys;
        s32 au;
        int arrived;
        const char* said;
    } rows[] = {
        {"nothing by that name", "blue moon{Return}", 100000, 0, nullptr},
        {"declined", "Ration of Food{Return}n", 100000, 0, "It'll cost "},
        {"too poor", "Ration of Food{Return}y", cost - 1, 0, "You don't have enough money for it."},
        {"paid", "  RATION   of food {Return}y", 100000, 1, "The item has arrived to the Black Market."},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const int ring = message_count();
        current_store_index = 0;
        current_store = general;
        player->au = r.au;
        game.session.backend.clear_script();
        test_keys::type_each(game.session.backend, r.keys);
        order_item(0);
        EXPECT_EQ(current_store, general);
        EXPECT_EQ(market->stock_count, r.arrived);
        EXPECT_EQ(player->au, r.arrived ? r.au - cost : r.au);
        if (r.said)
            EXPECT_TRUE(said(r.said));
        else
            EXPECT_EQ(message_count(), ring);
    }
    EXPECT_EQ(market->stock[0].k_idx, ration.k_idx);
    current_store = nullptr;
}

// An order at a priced action was paid with the whole purse and the price taken after it, leaving the
// purse negative: the order is refused unless the gold covers both, and the price is taken either way.
TEST(store_game, a_priced_order_leaves_the_price_in_the_purse) {
    game_session game;
    EXPECT_EQ(game.play("{Ctrl+x}"), "");
    store_type* general = &town_info[1].store[0];
    store_type* market = &town_info[1].store[STORE_BLACK_MARKET];
    const object_type ration = sample_object(TV_FOOD);
    const s32 cost = 5 * object_value_real(&ration);
    const s16 slot_action = st_info[general->type_index].actions[0];
    ASSERT_GE(slot_action, 0);
    const store_action_type saved = ba_info[slot_action];
    ba_info[slot_action].action = 51;
    ba_info[slot_action].access = 0;
    for (s16& c : ba_info[slot_action].costs)
        c = 40;
    struct row {
        const char* name;
        s32 au;
        int arrived;
        s32 au_after;
        const char* said;
    } rows[] = {
        {"the gold covers object and price", cost + 40, 1, 0, "The item has arrived to the Black Market."},
        {"the gold covers the object alone", cost + 39, 0, cost - 1, "You don't have enough money for it."},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        market->stock_count = 0;
        current_store_index = 0;
        current_store = general;
        player->au = r.au;
        game.session.backend.clear_script();
        test_keys::type_each(game.session.backend, "Ration of Food{Return}y");
        do_building_action(general, 0);
        EXPECT_EQ(market->stock_count, r.arrived);
        EXPECT_EQ(player->au, r.au_after);
        EXPECT_TRUE(said(r.said));
    }
    ba_info[slot_action] = saved;
    market->stock_count = 0;
    current_store = nullptr;
}

} // namespace
