// Store visits through the building actions: the refusals before an action runs (no right, a due
// loan, too little gold), the home opened from afar, a full pack at the counter and a pack that
// overflows during a visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/term.h"
#include "game/building_actions.h"
#include "game/game_state.h"
#include "game/store_commands.h"
#include "game/store_type.h"
#include "game/stores.h"
#include "gamedata/options.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "building_world.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"

namespace {

constexpr int K_SWORD = 1, K_WAND = 2;

struct store_visit : ::testing::Test {
    building_world w;
    headless_session session;
    bool saved_auto = auto_haggle;

    void SetUp() override {
        shown_start();
        auto_haggle = TRUE;
        w.set_kind(K_SWORD, TV_SWORD, 100);
        w.set_kind(K_WAND, TV_WAND, 300);
        turn = 50000;
        player->au = 1000;
        empty_pack();
    }
    void TearDown() override {
        auto_haggle = saved_auto;
        player->loan = player->loan_time = 0;
        shown_stop();
    }
    void keys(const std::string& k) { test_keys::type_each(session.backend, k); }
    bool said(const std::string& text) {
        for (const std::string& l : shown())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    void empty_pack() {
        for (object_type& o : player->inventory_real)
            o = object_type{};
        pack_item_count = 0;
        equip_item_count = 0;
    }
    // Twenty-three pack slots of swords that differ in their to-hit, so none stacks with another.
    void fill_pack() {
        for (int i = 0; i < INVEN_PACK; i++) {
            player->inventory_real[i] = w.make(K_SWORD);
            player->inventory_real[i].to_h = s16(i + 1);
        }
        pack_item_count = INVEN_PACK;
    }
    void stand_on_store(int s) {
        cave_grid[player->py][player->px].feat = FEAT_SHOP;
        cave_grid[player->py][player->px].special = s16(s);
    }
    std::string screen() { return term_text(session.term()); }
};

// Each row runs one action on an empty store: the refusal said first wins, and an action that runs
// says the store is out of stock (buying, examining) or wants nothing (selling). No row changes the gold.
TEST_F(store_visit, refusals_come_in_order_no_right_then_a_due_loan_then_gold) {
    const int liked_only = w.add_action("Buy as a friend", 44, 2, 'f', 0, 0, 0);
    const int not_hated = w.add_action("Buy unless hated", 44, 1, 'n', 0, 0, 0);
    const int dear = w.add_action("Buy dearly", 44, 0, 'q', 900, 5, 2000);
    const int free_for_friends = w.add_action("Free for friends", 45, 0, 'y', 10, 0, 10);
    const char* const no_right = "You have no right to choose that!";
    const char* const loan_due = "You are not allowed to do that until you have paid back your loan.";
    const char* const no_gold = "You do not have the gold!";
    const char* const ran = "I am currently out of stock.";
    struct row {
        const char* name;
        int action;
        int attitude; // -1 neutral, 0 hated, 1 liked, 3 both
        s32 loan, loan_time, au;
        const char* said;
    } rows[] = {
        {"liked only, neutral", liked_only, -1, 0, 0, 1000, no_right},
        {"liked only, hated", liked_only, 0, 0, 0, 1000, no_right},
        {"liked only, liked", liked_only, 1, 0, 0, 1000, ran},
        {"not hated, hated", not_hated, 0, 0, 0, 1000, no_right},
        {"not hated, neutral", not_hated, -1, 0, 0, 1000, ran},
        {"not hated, liked and hated", not_hated, 3, 0, 0, 1000, ran},
        {"no right before the loan", liked_only, -1, 500, 0, 1000, no_right},
        {"a due loan refuses buying", BA_PURCHASE, -1, 500, 0, 1000, loan_due},
        {"a due loan lets examining run", BA_EXAMINE, -1, 500, 0, 1000, ran},
        {"a due loan lets selling run", BA_SELL, -1, 500, 0, 1000, "You have nothing that I want."},
        {"a loan not yet due", BA_PURCHASE, -1, 500, 10, 1000, ran},
        {"the loan before the gold", dear, -1, 500, 0, 10, loan_due},
        {"too little gold, neutral", dear, -1, 0, 0, 1999, no_gold},
        {"the liked price for liked and hated", dear, 3, 0, 0, 5, ran},
        {"the hated price", dear, 0, 0, 0, 899, no_gold},
        {"free for a friend with no gold", free_for_friends, 1, 0, 0, 0, ran},
        {"not free for a stranger with no gold", free_for_friends, -1, 0, 0, 0, no_gold},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        shown_clear();
        store_type* st = w.use(1);
        st->stock_count = 0;
        w.offer(1, 4, r.action);
        w.set_attitude(1, r.attitude);
        player->loan = r.loan, player->loan_time = r.loan_time, player->au = r.au;
        keys("{Escape}");
        EXPECT_FALSE(do_building_action(st, 4));
        EXPECT_TRUE(said(r.said));
        for (const char* other : {no_right, loan_due, no_gold, ran}) {
            if (other != r.said) {
                EXPECT_FALSE(said(other)) << other;
            }
        }
        EXPECT_EQ(player->au, r.au);
        session.backend.clear_script();
    }
}

// The home from afar: the fixed menu with "You may: " once, the home's own keys still working, and a
// player outside any town reaching the home of town 1.
TEST_F(store_visit, the_home_from_afar_shows_its_menu_and_takes_a_drop) {
    player->town_num = 0;
    object_type o = w.make(K_SWORD);
    ASSERT_EQ(inven_carry(&o, false), 0);
    keys("da{Escape}");
    enter_home_remote();
    const store_type& home = w.stores[1][STORE_HOME];
    EXPECT_EQ(home.stock_count, 1);
    EXPECT_EQ(player->inventory_real[0].k_idx, 0);
    EXPECT_TRUE(said("You drop "));
    EXPECT_FALSE(player->leaving);
    // A second visit with only Escape: what it drew shows the fixed menu once and no action line.
    session.backend.keep_calls(true);
    session.take_calls();
    keys("{Escape}");
    enter_home_remote();
    std::string drawn;
    for (const std::string& c : session.take_calls())
        drawn += c + "\n";
    size_t may = 0;
    for (size_t at = drawn.find("You may: "); at != std::string::npos; at = drawn.find("You may: ", at + 1))
        may++;
    EXPECT_EQ(may, 1U) << drawn;
    for (const char* line :
         {" g) Get an item.", " d) Drop an item.", " x) eXamine an item.", " ESC) Exit from Building."}) {
        EXPECT_NE(drawn.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(drawn.find("SPACE"), std::string::npos);
}

// A full pack at the counter: an object that stacks with one carried may still be bought, any other
// is refused before a price is named; nothing changes hands.
TEST_F(store_visit, a_full_pack_refuses_what_does_not_stack) {
    fill_pack();
    store_type* st = w.use(1);
    object_type sword = w.make(K_SWORD);
    store_add_item(&sword);
    keys("a");
    store_cmd_purchase();
    EXPECT_TRUE(said("You cannot carry that many different items."));
    EXPECT_FALSE(said("Buying "));
    EXPECT_EQ(st->stock_count, 1);
    EXPECT_EQ(player->au, 1000);
    EXPECT_EQ(player->inventory_real[INVEN_PACK].k_idx, 0);
    // A sword like the first one carried stacks with it.
    st->stock_count = 0;
    object_type like = w.make(K_SWORD);
    like.to_h = 1;
    store_add_item(&like);
    keys("a{Return}");
    store_cmd_purchase();
    EXPECT_EQ(st->stock_count, 0);
    EXPECT_EQ(player->inventory_real[0].number, 2);
    EXPECT_LT(player->au, 1000);
}

// An object in the overflow slot during a visit: a selling store and a full home send the player
// out with it still there; a home with room takes it.
TEST_F(store_visit, an_overflowing_pack_flees_or_drops_at_home) {
    struct row {
        const char* name;
        int store;
        bool home_full;
        const char* said;
        bool kept;
    } rows[] = {
        {"a selling store", 1, false, "Your pack is so full that you flee the store...", true},
        {"a full home", STORE_HOME, true, "Your pack is so full that you flee your home...", true},
        {"a home with room", STORE_HOME, false, "Your pack overflows!", false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        shown_clear();
        empty_pack();
        store_type* st = &w.stores[1][size_t(r.store)];
        st->stock_count = 0;
        st->opening_turn = 0;
        st->last_visit_turn = turn;
        if (r.home_full) {
            for (int i = 0; i < st->stock_size; i++) {
                st->stock[i] = w.make(K_WAND);
                st->stock[i].pval = s16(i + 1);
            }
            st->stock_count = st->stock_size;
        }
        player->inventory_real[INVEN_PACK] = w.make(K_SWORD);
        stand_on_store(r.store);
        // The first key is one the screen ignores; the overflow is handled after it.
        keys("{Return}{Escape}");
        do_cmd_enter_store();
        EXPECT_TRUE(said(r.said));
        EXPECT_EQ(player->inventory_real[INVEN_PACK].k_idx != 0, r.kept);
        if (!r.kept) {
            EXPECT_EQ(st->stock_count, 1);
            EXPECT_TRUE(said("You drop "));
        }
        session.backend.clear_script();
    }
}

} // namespace
