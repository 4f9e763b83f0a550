// Trading actions from scripted keys: stealing caught and not, dropping part of a wand stack in the
// home, selling to a store, and refusals that leave stock, pack and gold unchanged.
#include <gtest/gtest.h>

#include <string>

#include "foundation/hooks.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/store_commands.h"
#include "game/stores.h"
#include "gamedata/options.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "store_world.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/player_world.h"
#include "support/shown_messages.h"

namespace {

// Runs the trading commands as a player would meet them: keys are queued first, then the command
// reads them from the headless terminal, and the test looks at messages, gold, pack and stock. The
// command acts on the store last selected with w.use, so selecting, stocking and typing must all
// come before the call. Theft depends on the random generator and is tried over several seeds.
// Sales to a store need a buying hook, which two of the tests install and the fixture removes.
constexpr int K_SWORD = 1, K_WAND = 2;

// A store's buying script that deals in swords alone: the object is the raise's third argument.
bool buy_swords_only(const char*) {
    // A raise with fewer than three arguments yields a null object, which is answered like a
    // refusal.
    const object_type* o = hook_args.count > 2 ? hook_args.args[2].as_ptr<object_type>() : nullptr;
    // The verdict goes into the first result, 1 for a sword and 0 for anything else; the return
    // value only tells that the script has answered.
    hook_results[0].set_int(o && o->tval == TV_SWORD ? 1 : 0);
    return true;
}

struct store_trade : ::testing::Test {
    store_world w;
    headless_session session;

    void SetUp() override {
        shown_start();
        w.set_kind(K_SWORD, TV_SWORD, 100);
        w.set_kind(K_WAND, TV_WAND, 300);
        turn = 50000;
        player->au = 1000;
    }
    // Read when the fixture is built, before a test can switch haggling, so TearDown restores the
    // setting found at the start.
    bool saved_auto = auto_haggle;
    void TearDown() override {
        // Done here and not at the end of the tests, because TearDown also runs after a failed
        // ASSERT. Tests that never added the hook pass through here too.
        del_hook(HOOK_STORE_BUY, buy_swords_only);
        auto_haggle = saved_auto;
        shown_stop();
    }
    // Only queues the keys; nothing reads them until a command asks for input, so this comes
    // before the command.
    void keys(const std::string& k) { test_keys::type_each(session.backend, k); }
    bool said(const std::string& text) {
        for (const std::string& l : shown())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // The two counters are stored apart from the slots and must be reset with them, or the pack
    // code would go on counting objects that are gone.
    void empty_pack() {
        for (object_type& o : player->inventory_real)
            o = object_type{};
        pack_item_count = 0;
        equip_item_count = 0;
    }
};

// Thirty seeds stand in for "never". A theft that succeeds leaves the store open, puts the sword
// in the pack and costs no gold.
TEST_F(store_trade, a_light_theft_by_a_deft_hand_is_never_caught) {
    world_set_skill(SKILL_STEALING, 0);
    for (u32 seed = 1; seed <= 30; seed++) {
        SCOPED_TRACE(seed);
        rand_seed_state(seed);
        empty_pack();
        player->stat_ind[A_DEX] = 37; // the carrying of the last round recalculated it
        store_type* st = w.use(1);
        st->stock_count = 0;
        object_type o = w.make(K_SWORD);
        o.weight = 10; // n = 10 / 5 + 40 - 37 - 0 = 5
        store_add_item(&o);
        keys("a");
        store_cmd_steal();
        EXPECT_LT(st->opening_turn, turn);
        EXPECT_EQ(player->inventory_real[0].k_idx, K_SWORD);
        // A discount of 100 marks the object as stolen.
        EXPECT_EQ(player->inventory_real[0].discount, 100);
        EXPECT_EQ(player->au, 1000);
    }
}

// The same formula as above gives 3000 / 5 + 40 - 0 - 0 = 640 for this heavy sword and clumsy
// hand. Being caught is still a matter of chance, so seeds are tried until one catches the player.
TEST_F(store_trade, a_caught_theft_locks_the_store_and_takes_nothing) {
    player->stat_ind[A_DEX] = 0;
    world_set_skill(SKILL_STEALING, 0);
    bool caught = false;
    for (u32 seed = 1; seed <= 30 && !caught; seed++) {
        rand_seed_state(seed);
        empty_pack();
        store_type* st = w.use(1);
        st->stock_count = 0;
        // Cleared each round, so an opening turn in the future can only come from this round's
        // theft.
        st->opening_turn = 0;
        object_type o = w.make(K_SWORD);
        o.weight = 3000;
        store_add_item(&o);
        keys("a");
        store_cmd_steal();
        // This seed let the thief get away, so there is nothing to check; the next round empties
        // the pack and the shelf again.
        if (st->opening_turn < turn) continue;
        caught = true;
        // The lock lasts 500,001 to 1,000,000 turns, so from turn 50,000 the store opens again
        // between 550,001 and 1,050,000.
        EXPECT_GE(st->opening_turn, turn + 500001);
        EXPECT_LE(st->opening_turn, turn + 1000000);
        EXPECT_EQ(st->stock_count, 1);
        EXPECT_EQ(player->inventory_real[0].k_idx, 0);
    }
    EXPECT_TRUE(caught);
}

// The four wands share 20 charges, so the one left at home takes 20 * 1 / 4 = 5 and the three kept
// hold 15.
TEST_F(store_trade, part_of_a_wand_stack_left_at_home_takes_its_share_of_charges) {
    empty_pack();
    object_type wands = w.make(K_WAND, 4);
    wands.pval = 20;
    // Slot 0 matters because the script picks the stack by its letter, a.
    ASSERT_EQ(inven_carry(&wands, false), 0);
    store_type* home = w.use(STORE_HOME);
    // The letter picks the stack, then 1 answers how many to drop.
    keys("a1{Return}");
    store_cmd_sell();
    ASSERT_EQ(home->stock_count, 1);
    EXPECT_EQ(home->stock[0].number, 1);
    EXPECT_EQ(home->stock[0].pval, 5);
    EXPECT_EQ(player->inventory_real[0].number, 3);
    EXPECT_EQ(player->inventory_real[0].pval, 15);
    // Taking it back returns the charges with it.
    keys("a");
    store_cmd_purchase();
    EXPECT_EQ(home->stock_count, 0);
    // The wand joins the three still carried instead of taking a new slot: 3 + 1 wands and 15 + 5
    // charges.
    EXPECT_EQ(player->inventory_real[0].number, 4);
    EXPECT_EQ(player->inventory_real[0].pval, 20);
}

// The messages pile up over the whole test without being cleared. That works because each refusal
// has a text of its own, so an earlier one cannot satisfy a later check.
TEST_F(store_trade, refusals_change_nothing) {
    empty_pack();
    store_type* st = w.use(1);
    st->stock_count = 0;
    store_cmd_purchase();
    EXPECT_TRUE(said("I am currently out of stock."));
    w.use(STORE_HOME);
    store_cmd_purchase();
    EXPECT_TRUE(said("Your home is empty."));
    store_cmd_steal();
    EXPECT_TRUE(said("You can't steal from your home!"));
    // Without a script no store but the home takes anything.
    w.use(1);
    object_type o = w.make(K_SWORD);
    ASSERT_EQ(inven_carry(&o, false), 0);
    keys("{Escape}");
    store_cmd_sell();
    EXPECT_TRUE(said("You have nothing that I want."));
    EXPECT_EQ(player->inventory_real[0].k_idx, K_SWORD);
    EXPECT_EQ(player->au, 1000);
    // An escaped choice buys nothing.
    object_type s = w.make(K_SWORD);
    // Goes to store 1, the store selected last, so there is now something to buy and only the
    // Escape stops the purchase.
    store_add_item(&s);
    keys("{Escape}");
    store_cmd_purchase();
    EXPECT_EQ(st->stock_count, 1);
    EXPECT_EQ(player->au, 1000);
}

TEST_F(store_trade, a_sale_pays_the_settled_price_and_moves_the_object_to_the_stock) {
    add_hook(HOOK_STORE_BUY, buy_swords_only, "test swords");
    auto_haggle = TRUE;
    empty_pack();
    store_type* st = w.use(1);
    st->stock_count = 0;
    // Far above the price, so the owner's purse does not limit the offer.
    w.owners[1].purse = 30000;
    // Greed 105 buys at 95 percent, so 95 for a value of 100. Auto haggle then takes off a tenth,
    // 95 / 10 = 9 in whole numbers, which leaves 86.
    w.owners[1].final_greed = 105;
    object_type o = w.make(K_SWORD);
    ASSERT_EQ(inven_carry(&o, false), 0);
    // Auto haggle at greed 105 settles a sale of value 100 on 86.
    keys("a{Return}");
    store_cmd_sell();
    EXPECT_TRUE(said("You sold "));
    EXPECT_EQ(player->au, 1000 + 86);
    EXPECT_EQ(player->inventory_real[0].k_idx, 0);
    ASSERT_EQ(st->stock_count, 1);
    EXPECT_EQ(st->stock[0].k_idx, K_SWORD);
    EXPECT_EQ(st->stock[0].number, 1);
}

// Both rows run with the buying script in place, so the refusals are not due to a missing script.
// The wand fails the script's test; the cursed sword passes it and is turned down for having no
// value.
TEST_F(store_trade, a_sale_refused_takes_nothing_and_pays_nothing) {
    add_hook(HOOK_STORE_BUY, buy_swords_only, "test swords");
    struct row {
        const char* name;
        int kind;
        bool curse; // known to be cursed
        const char* keys;
        const char* said;
    } rows[] = {
        {.name = "a wand the store does not deal in",
         .kind = K_WAND,
         .curse = false,
         .keys = "{Escape}",
         .said = "You have nothing that I want."},
        {.name = "a sword known to be cursed is worth nothing to the store",
         .kind = K_SWORD,
         .curse = true,
         .keys = "{Escape}",
         .said = "You have nothing that I want."},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Both rows expect the same message, so the first row's copy has to go or the second row
        // would pass on it.
        shown_clear();
        empty_pack();
        player->au = 1000;
        store_type* st = w.use(1);
        st->stock_count = 0;
        object_type o = w.make(r.kind);
        if (r.curse) o.ident |= IDENT_CURSED;
        ASSERT_EQ(inven_carry(&o, false), 0);
        keys(r.keys);
        store_cmd_sell();
        EXPECT_TRUE(said(r.said));
        // The sale message must be absent as well, since a refusal followed by a sale would still
        // satisfy the check above.
        EXPECT_FALSE(said("You sold "));
        EXPECT_EQ(player->au, 1000);
        EXPECT_EQ(player->inventory_real[0].k_idx, r.kind);
        EXPECT_EQ(player->inventory_real[0].number, 1);
        EXPECT_EQ(st->stock_count, 0);
    }
}

} // namespace
