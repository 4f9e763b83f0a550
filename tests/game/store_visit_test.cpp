// Store visits through the building actions: the refusals before an action runs (no right, a due
// loan, too little gold), the home opened from afar, a full pack at the counter and a pack that
// overflows during a visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/hooks.h"
#include "foundation/term.h"
#include "game/building_actions.h"
#include "game/game_state.h"
#include "game/store_commands.h"
#include "game/store_type.h"
#include "game/stores.h"
#include "gamedata/options.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "objects/object_record.h"
#include "player/player_type.h"
#include "building_world.h"
#include "support/headless_session.h"
#include "support/player_world.h"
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

// What a refusal must leave alone: the gold, every stock of the town and every pack and worn object.
struct trade_snapshot {
    s32 au;
    std::vector<int> seen;
    explicit trade_snapshot(const building_world& w) : au(player->au) {
        for (const auto& st : w.stores[1]) {
            seen.push_back(st.stock_count);
            for (int i = 0; i < st.stock_count; i++)
                seen.insert(seen.end(), {st.stock[i].k_idx, st.stock[i].number, st.stock[i].pval});
        }
        for (const object_type& o : player->inventory_real)
            seen.insert(seen.end(), {o.k_idx, o.number, o.pval});
    }
    bool operator==(const trade_snapshot& other) const { return au == other.au && seen == other.seen; }
};

bool accept_everything(const char*) {
    hook_results[0].set_int(1);
    return true;
}

// Every refusal of the trading actions and the screen's keys, each from its own scene: the message,
// and nothing made or lost.
TEST_F(store_visit, every_refusal_says_why_and_changes_nothing) {
    add_hook(HOOK_STORE_BUY, accept_everything, "test accept");
    constexpr int K_STICKY = 3;
    w.set_kind(K_STICKY, TV_SWORD, 100);
    w.objects.kinds[K_STICKY].flags4 = TR4_CURSE_NO_DROP;
    auto stock = [&](int s, int k, int number) {
        w.use(s);
        object_type o = w.make(k, number);
        store_add_item(&o);
    };
    auto fill_store = [&](int s) {
        store_type* st = w.use(s);
        for (int i = 0; i < st->stock_size; i++) {
            st->stock[i] = w.make(K_WAND);
            st->stock[i].pval = s16(i + 1);
        }
        st->stock_count = st->stock_size;
    };
    auto carry = [&](int k) {
        object_type o = w.make(k);
        inven_carry(&o, false);
    };
    struct row {
        const char* said;
        int store;
        std::function<void()> scene;
        const char* keys;
        void (*command)();
    } rows[] = {
        {"You do not have enough gold to buy one.", 1, [&] { stock(1, K_SWORD, 2), player->au = 10; }, "a",
         store_cmd_purchase},
        {"You do not have enough gold.", 1, [&] { stock(1, K_SWORD, 1), player->au = 10; }, "a{Return}",
         store_cmd_purchase},
        {"You cannot carry that many items.", 1,
         [&] {
             fill_pack();
             player->inventory_real[0].number = 98;
             object_type five = w.make(K_SWORD, 5);
             five.to_h = 1;
             w.use(1);
             store_add_item(&five);
         },
         "a5{Return}", store_cmd_purchase},
        {"You cannot take items from museum!", 1,
         [&] { stock(1, K_SWORD, 1), w.types[1].flags1 = SF1_MUSEUM; }, "a", store_cmd_purchase},
        {"Hmmm, it seems to be cursed.", STORE_HOME,
         [&] { world_wear(INVEN_WIELD, TV_SWORD, 1, 100)->ident |= IDENT_CURSED; }, "/a", store_cmd_sell},
        {"Hmmm, you seem to be unable to drop it.", STORE_HOME,
         [&] {
             carry(K_STICKY);
             player->inventory_real[0].ident |= IDENT_CURSED;
         },
         "a", store_cmd_sell},
        {"Your home is full.", STORE_HOME, [&] { fill_store(STORE_HOME), carry(K_SWORD); }, "a",
         store_cmd_sell},
        {"I have not the room in my store to keep it.", 1, [&] { fill_store(1), carry(K_SWORD); }, "a",
         store_cmd_sell},
        {"There is no item to steal.", 1, [] {}, "", store_cmd_steal},
        {"You have no special knowledge about that item.", STORE_HOME,
         [&] {
             stock(STORE_HOME, K_SWORD, 1);
             w.stores[1][STORE_HOME].stock[0].ident &= byte(~IDENT_MENTAL);
         },
         "a", store_cmd_examine},
        {"There isn't enough room for it.", STORE_BLACK_MARKET, [&] { fill_store(STORE_BLACK_MARKET); }, "y",
         [] {
             object_type o{};
             object_prep(&o, K_SWORD);
             order_item_pay(10, &o, 0);
         }},
        {"Entire inventory is shown.", 1, [&] { stand_on_store(1); }, " {Escape}", do_cmd_enter_store},
        {"That command does not work in this store.", 1, [&] { stand_on_store(1); }, "Q{Escape}",
         do_cmd_enter_store},
        {"That command does not work in this home.", STORE_HOME, [&] { stand_on_store(STORE_HOME); },
         "Q{Escape}", do_cmd_enter_store},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.said);
        shown_clear();
        empty_pack();
        for (auto& st : w.stores[1]) {
            st.stock_count = 0;
            st.opening_turn = 0;
            st.last_visit_turn = turn;
        }
        w.types[1].flags1 = 0;
        player->au = 1000;
        w.use(r.store);
        r.scene();
        w.use(r.store);
        const trade_snapshot before(w);
        session.backend.clear_script();
        keys(r.keys);
        r.command();
        EXPECT_TRUE(said(r.said));
        EXPECT_TRUE(trade_snapshot(w) == before);
    }
    w.types[1].flags1 = 0;
    del_hook(HOOK_STORE_BUY, accept_everything);
}

// Buying a store's last object brings a new owner or new stock, shown from page 1.
TEST_F(store_visit, the_last_object_bought_brings_new_stock) {
    w.types[1].stock_table_num = 1;
    w.types[1].stock_table[0] = {.kind = K_SWORD, .chance = 100};
    store_type* st = w.use(1);
    st->stock_count = 0;
    object_type o = w.make(K_SWORD);
    store_add_item(&o);
    list_top = 0;
    keys("a{Return}");
    store_cmd_purchase();
    EXPECT_TRUE(said("The shopkeeper retires.") || said("The shopkeeper brings out some new stock."));
    EXPECT_GT(st->stock_count, 0);
    EXPECT_EQ(list_top, 0);
    EXPECT_EQ(player->inventory_real[0].k_idx, K_SWORD);
}

} // namespace
