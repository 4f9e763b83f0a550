// Haggling from scripted answers: skipping the haggle, the purse, relative and empty answers, insults,
// the fourth final offer, the lock, and the remarks after a sale.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/random.h"
#include "game/game_state.h"
#include "game/store_haggle.h"
#include "game/stores.h"
#include "gamedata/options.h"
#include "objects/object_flags.h"
#include "store_world.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"

namespace {

constexpr int K_SWORD = 1;

// Each test queues the player's answers first, then calls the haggle, which reads them as key
// presses, and last checks the returned price, the store's record and the messages shown. SetUp
// fixes the turn and the random seed so that a run repeats.
struct haggle_test : ::testing::Test {
    store_world w;
    headless_session session;
    store_type* st = nullptr;
    bool saved_auto = false;

    void SetUp() override {
        shown_start();
        // The option is global and outlives the fixture, so its value is kept before it is
        // overwritten and TearDown puts it back.
        saved_auto = auto_haggle;
        auto_haggle = FALSE;
        w.set_kind(K_SWORD, TV_SWORD, 100);
        st = w.use(1);
        turn = 1000;
        rand_seed_state(7);
    }
    void TearDown() override {
        auto_haggle = saved_auto;
        shown_stop();
    }
    // Must run before the haggle call that reads the keys.
    void answers(const std::string& keys) { test_keys::type_each(session.backend, keys); }
    // Counts the messages that contain the text, so part of a line is enough; a line holding it
    // twice counts once.
    int count(const std::string& text) {
        const auto lines = shown();
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
};

TEST_F(haggle_test, bargain_record_skips_the_haggle) {
    st->good_buys = 12;
    EXPECT_TRUE(haggle_unneeded(100)); // 12 > 100 / 50 + 0 + 5
    // The comparison is strict: 7 > 2 + 0 + 5 fails for a price of 100, while for a price of 9 the
    // right side is only 5 and the same record suffices.
    st->good_buys = 7;
    EXPECT_FALSE(haggle_unneeded(100));
    EXPECT_TRUE(haggle_unneeded(9));
    // Both counts sit at the top of their 16-bit range. The plain sum would give 32767 > 20000 +
    // 32767 + 5, which is false, so a full record has to settle the price by a rule of its own.
    // One more bargain must then leave the count where it is, not wrap it to a negative number.
    st->good_buys = 32767, st->bad_buys = 32767;
    EXPECT_TRUE(haggle_unneeded(1000000));
    record_bargain(50, 50);
    EXPECT_EQ(st->good_buys, 32767);
    st->good_buys = 0, st->bad_buys = 0;
    record_bargain(9, 9);
    EXPECT_EQ(st->good_buys, 0) << "a final price below 10 is never recorded";
}

// No row haggles; each takes a different way to a settled price. The first has record enough, 12 >
// 100 / 50 + 5. Auto haggle adds a tenth when the player buys, 95 + 9 = 104, and takes a tenth off
// when he sells: 95 percent of 100 is 95, less 9 is 86. In the last row those 95 are cut to the 40
// in the owner's purse.
TEST_F(haggle_test, settled_prices) {
    struct row {
        const char* name;
        // buying is seen from the player: true runs haggle_purchase, false haggle_sale.
        bool auto_on, buying;
        int good_buys, purse, final_greed;
        s32 cost, price;
        const char* said;
    } rows[] = {
        // With a factor of 200, selling at greed g marks up by g - 100 and buying pays 200 - g percent.
        {.name = "eventually, no surcharge",
         .auto_on = true,
         .buying = true,
         .good_buys = 12,
         .purse = 30000,
         .final_greed = 100,
         .cost = 100,
         .price = 100,
         .said = "You eventually agree upon the price."},
        {.name = "auto haggle buys at 104",
         .auto_on = true,
         .buying = true,
         .good_buys = 0,
         .purse = 30000,
         .final_greed = 100,
         .cost = 95,
         .price = 104,
         .said = "You quickly agree upon the price."},
        {.name = "auto haggle sells at 86",
         .auto_on = true,
         .buying = false,
         .good_buys = 0,
         .purse = 30000,
         .final_greed = 105,
         .cost = 100,
         .price = 86,
         .said = "You quickly agree upon the price."},
        {.name = "the purse caps a sale",
         .auto_on = false,
         .buying = false,
         .good_buys = 0,
         .purse = 40,
         .final_greed = 105,
         .cost = 100,
         .price = 40,
         .said = "You instantly agree upon the price."},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        shown_clear();
        auto_haggle = r.auto_on;
        st->good_buys = s16(r.good_buys);
        w.owners[1].purse = s16(r.purse);
        w.owners[1].final_greed = byte(r.final_greed);
        w.objects.kinds[K_SWORD].cost = r.cost;
        object_type o = w.make(K_SWORD);
        answers("{Return}");
        // Starts at a value no row expects, so a call that never sets the price fails the check.
        s32 price = -1;
        // The haggle functions return true when the trade is called off, not when it succeeds.
        const bool cancelled = r.buying ? haggle_purchase(&o, &price) : haggle_sale(&o, &price);
        EXPECT_FALSE(cancelled);
        EXPECT_EQ(price, r.price);
        EXPECT_EQ(count(r.said), 1);
    }
}

TEST_F(haggle_test, relative_answers_need_a_counter_offer) {
    w.owners[1].asking_greed = 200; // asks 300 for a final of 130
    object_type o = w.make(K_SWORD);
    // "+10" first is refused; 100 opens; "+10" then an empty answer raise it to 110 and 120; Escape.
    answers("+10{Return}100{Return}+10{Return}{Return}{Escape}");
    s32 price = 0;
    EXPECT_TRUE(haggle_purchase(&o, &price));
    // Exactly one refusal: the same "+10" is accepted once 100 stands as an offer to add to.
    EXPECT_EQ(count("Invalid response."), 1);
    EXPECT_EQ(count("Your last offer"), 0) << "the last offer is shown on row 1, not as a message";
    EXPECT_EQ(st->insults, 0) << "escape cancels without an insult";
}

TEST_F(haggle_test, going_back_is_an_insult) {
    w.owners[1].asking_greed = 200;
    object_type o = w.make(K_SWORD);
    // 50 after 100 withdraws part of the offer, which costs the one insult; the Escape that
    // follows adds none.
    answers("100{Return}50{Return}{Escape}");
    s32 price = 0;
    EXPECT_TRUE(haggle_purchase(&o, &price));
    EXPECT_EQ(st->insults, 1);
}

// The store is not reset between rounds, so the insults add up: 1, 2 and 3 after the first three
// rounds, still within the limit of 3. The fourth goes past it, which locks the store and sets the
// count back to 0.
TEST_F(haggle_test, fourth_final_offer_cancels_and_limit_locks) {
    w.owners[1].asking_greed = 200; // asks 200
    w.owners[1].final_greed = 190;  // final 190
    w.owners[1].insult_limit = 3;
    for (int round = 0; round < 4; round++) {
        SCOPED_TRACE(round);
        object_type o = w.make(K_SWORD);
        // Each answer moves far enough to take no insult, and each time the owner falls below his final
        // price: the fourth time he takes it as an insult and the trade is off.
        answers("150{Return}160{Return}175{Return}185{Return}");
        s32 price = 0;
        EXPECT_TRUE(haggle_purchase(&o, &price));
        EXPECT_EQ(price, 0);
        if (round < 3) {
            EXPECT_EQ(st->insults, round + 1);
            // A store is open while its opening turn lies behind the current turn.
            EXPECT_LT(st->opening_turn, turn);
        }
    }
    // The lock lasts 25000 turns plus a random 1 to 25000, so with turn at 1000 the store opens
    // again between 26001 and 51000.
    EXPECT_GE(st->opening_turn, turn + 25001);
    EXPECT_LE(st->opening_turn, turn + 50000);
    EXPECT_EQ(st->insults, 0);
}

TEST_F(haggle_test, low_greed_owner_haggle_ends) {
    // An owner asking below his worth once opened with the player's figure above his own, and the
    // step divided by a gap of zero or less.
    w.owners[1].asking_greed = 60;
    w.owners[1].final_greed = 60;
    object_type o = w.make(K_SWORD, 3);
    // Opens far below the asking price, and the sale further down opens far above it; the empty
    // answers then keep the haggle stepping. Neither result is checked: the test passes when both
    // calls return.
    answers("1{Return}{Return}{Return}{Return}{Return}{Return}{Escape}");
    s32 price = 0;
    haggle_purchase(&o, &price);
    answers("100000{Return}{Return}{Return}{Return}{Return}{Return}{Escape}");
    haggle_sale(&o, &price);
    SUCCEED();
}

// 99 swords at 2000000000 each come to 198000000000, far beyond a 32-bit price, which must stop at
// INT32_MAX and not wrap.
TEST_F(haggle_test, valuable_stack_saturates) {
    w.objects.kinds[K_SWORD].cost = 2000000000;
    auto_haggle = TRUE;
    object_type o = w.make(K_SWORD, 99);
    answers("{Return}");
    s32 price = 0;
    EXPECT_FALSE(haggle_purchase(&o, &price));
    EXPECT_EQ(price, INT32_MAX);
    // Twenty nines overflow even a 64-bit number, so this tries the reading of a typed offer. Only
    // the return of the call matters.
    answers("99999999999999999999{Return}{Escape}");
    // Auto haggle has to be off again and the record empty, or the price would be settled without
    // reading the typed offer.
    auto_haggle = FALSE;
    st->good_buys = 0;
    haggle_purchase(&o, &price);
    SUCCEED();
}

// Each row's price, value and guess select one group of remarks, from which one is picked at
// random. The good and the great buy differ only in value, 100 against 1000.
TEST_F(haggle_test, sale_reactions) {
    struct row {
        const char* name;
        s32 price, value, guess;
        const char* lines[4];
    } rows[] = {
        {.name = "worthless",
         .price = 10,
         .value = 0,
         .guess = 10,
         .lines = {"Arrgghh!", "You bastard!", "You hear someone sobbing...",
                   "The shopkeeper howls in agony!"}},
        {.name = "overpaid",
         .price = 50,
         .value = 40,
         .guess = 60,
         .lines = {"Damn!", "You fiend!", "The shopkeeper curses at you.", "The shopkeeper glares at you."}},
        {.name = "good buy",
         .price = 50,
         .value = 100,
         .guess = 40,
         .lines = {"Cool!", "You've made my day!", "The shopkeeper giggles.",
                   "The shopkeeper laughs loudly."}},
        {.name = "great buy",
         .price = 50,
         .value = 1000,
         .guess = 40,
         .lines = {"Yippee!", "I think I'll retire!", "The shopkeeper jumps for joy.",
                   "The shopkeeper smiles gleefully."}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        shown_clear();
        react_to_sale(r.price, r.value, r.guess);
        // Summed over the group because the pick is random: one hit means a single remark came,
        // and from the right group.
        int hits = 0;
        for (const char* l : r.lines)
            hits += count(l);
        EXPECT_EQ(hits, 1);
    }
    // The last row's remark must go first, or the check that an even deal passes without a word
    // would find it.
    shown_clear();
    react_to_sale(50, 50, 50);
    EXPECT_TRUE(shown().empty());
}

} // namespace
