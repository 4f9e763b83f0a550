// The building actions: the action lines by access and attitude, which codes take their price, the
// codes left to scripts, and a quest giver's code on a level without its grid.
#include <gtest/gtest.h>

#include <string>

#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/term.h"
#include "game/building_actions.h"
#include "game/game_state.h"
#include "game/stores.h"
#include "gamedata/options.h"
#include "objects/object_flags.h"
#include "player/fates.h"
#include "player/player_type.h"
#include "building_world.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"

namespace {

constexpr int K_SWORD = 1;

struct building_actions : ::testing::Test {
    building_world w;
    headless_session session;

    void SetUp() override {
        shown_start();
        w.set_kind(K_SWORD, TV_SWORD, 100);
        turn = 50000;
        player->au = 1000;
    }
    void TearDown() override {
        player->loan = player->loan_time = 0;
        shown_stop();
    }
    std::string row_text(int r) {
        std::string text = term_text(session.term()) + "\n";
        size_t at = 0;
        for (int i = 0; i < r; i++)
            at = text.find('\n', at) + 1;
        return text.substr(at, text.find('\n', at) - at);
    }
    bool said(const std::string& text) {
        for (const std::string& l : shown())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // Runs the action record from slot 4 of store 1's type.
    bool run(int action) {
        w.offer(1, 4, action);
        return do_building_action(w.use(1), 4);
    }
};

// access 0, 1 and 2 (and 3, shown as 2) for a neutral, hated, liked and both-ways player: the line's
// text after the letter, and its colour. Costs are 30 hated, 20 liked, 10 neutral.
TEST_F(building_actions, action_lines_by_access_and_attitude) {
    struct row {
        int access, attitude; // -1 neutral, 0 hated, 1 liked, 3 both
        const char* text;
        byte colour;
    } rows[] = {
        {0, -1, ") Service (10gp)", TERM_YELLOW},   {0, 0, ") Service (30gp)", TERM_RED},
        {0, 1, ") Service (20gp)", TERM_L_GREEN},   {0, 3, ") Service (20gp)", TERM_L_GREEN},
        {1, -1, ") Service (10gp)", TERM_YELLOW},   {1, 0, ") Service (closed)", TERM_L_DARK},
        {1, 1, ") Service (20gp)", TERM_L_GREEN},   {1, 3, ") Service (20gp)", TERM_L_GREEN},
        {2, -1, ") Service (closed)", TERM_L_DARK}, {2, 0, ") Service (closed)", TERM_L_DARK},
        {2, 1, ") Service (20gp)", TERM_L_GREEN},   {2, 3, ") Service (20gp)", TERM_L_GREEN},
        {3, -1, ") Service (closed)", TERM_L_DARK}, {3, 1, ") Service (20gp)", TERM_L_GREEN},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::to_string(r.access) + " " + std::to_string(r.attitude));
        w.actions.clear();
        w.names.assign(1, '\0');
        const int a = w.add_action("Service", 7, r.access, 'v', 30, 20, 10);
        for (int i = 0; i < STORE_ACTIONS; i++)
            w.offer(1, i, i ? -1 : a);
        w.set_attitude(1, r.attitude);
        Term_clear();
        show_building_actions(w.use(1));
        EXPECT_EQ(row_text(21).substr(17), std::string(" v") + r.text);
        byte colour = 0;
        char c = 0;
        Term_peek_cell(19, 21, &colour, &c);
        EXPECT_EQ(colour, r.colour);
    }
}

// A cost of 0 for the player's attitude draws the line white with no price, and runs with no gold.
TEST_F(building_actions, a_free_action_shows_no_price_and_runs_without_gold) {
    const int a = w.add_action("Free for friends", 7, 0, 'v', 5, 0, 5);
    for (int i = 0; i < STORE_ACTIONS; i++)
        w.offer(1, i, i ? -1 : a);
    w.set_attitude(1, 1);
    Term_clear();
    show_building_actions(w.use(1));
    EXPECT_EQ(row_text(21).substr(17), " v) Free for friends");
    byte colour = 0;
    char c = 0;
    Term_peek_cell(19, 21, &colour, &c);
    EXPECT_EQ(colour, TERM_WHITE);
    player->au = 0;
    run(a);
    EXPECT_FALSE(said("You do not have the gold!"));
}

// A module's script answers its own code: the first result says whether the price is taken, the
// second whether the level is left.
bool answer_code_60(const char*) {
    if (hook_arg_int("d") != 60) return false;
    hook_results[0].set_int(1);
    hook_results[1].set_int(1);
    return true;
}

// Each code with the price it takes from 1000 gold at a cost of 40: 0 when its service declined or
// it never charges.
TEST_F(building_actions, the_price_is_taken_by_the_codes_rule) {
    add_hook(HOOK_BUILDING_ACTION, answer_code_60, "test code 60");
    player->mhp = player->chp = 10;
    player->lev = 1;
    struct row {
        const char* name;
        int code;
        void (*setup)();
        const char* keys;
        s32 taken;
        bool leave;
    } rows[] = {
        {"nothing (7)", 7, nullptr, "", 0, false},
        {"healing (28)", 28, nullptr, "", 40, false},
        {"recall (33)", 33, [] { player->word_recall = 0; }, "", 40, false},
        {"the end of a form (37)", 37, nullptr, "", 40, false},
        {"a fate read or not (42)", 42, nullptr, "", 40, false},
        {"food (18)", 18, nullptr, "", 40, false},
        {"a room by day (17)", 17, [] { turn = 28800 + 4800 * 3; }, "", 0, false},
        {"nothing to sharpen (23)", 23, nullptr, "", 0, false},
        {"a loan already owed (52)", 52, [] { player->loan = 5, player->loan_time = 9; }, "", 0, false},
        {"a loan of nothing (52)", 52, nullptr, "{Escape}", 40, false},
        {"paying back nothing (53)", 53, nullptr, "{Escape}", 40, false},
        {"the bounty list (38)", 38, nullptr, "", 0, false},
        {"a script's code (60)", 60, nullptr, "", 40, true},
        {"a code no script answers (54)", 54, nullptr, "", 0, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        player->au = 1000;
        player->loan = player->loan_time = 0;
        turn = 50000;
        if (r.setup) r.setup();
        session.backend.clear_script();
        test_keys::type_each(session.backend, r.keys);
        const int a = w.add_action("Paid", r.code, 0, 'v', 40, 40, 40);
        EXPECT_EQ(run(a), r.leave);
        EXPECT_EQ(player->au, 1000 - r.taken);
    }
    del_hook(HOOK_BUILDING_ACTION, answer_code_60);
}

// Paying back a loan at a priced action spent the whole purse on the payment, and the price taken after
// it left the purse negative: the payment may use only the gold beyond the price.
TEST_F(building_actions, paying_back_a_loan_leaves_the_price_in_the_purse) {
    struct row {
        const char* name;
        s32 au, loan;
        const char* keys;
        s32 au_after, loan_after;
    } rows[] = {
        {"the gold is short of the debt", 100, 500, "500{Return}", 0, 440},
        {"the gold is only the price", 40, 500, "500{Return}", 0, 500},
        {"the gold covers debt and price", 1000, 300, "300{Return}", 660, 0},
        {"a payment below what is free", 100, 500, "20{Return}", 40, 480},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        player->au = r.au;
        player->loan = r.loan, player->loan_time = 100;
        session.backend.clear_script();
        test_keys::type_each(session.backend, r.keys);
        const int a = w.add_action("Repay", 53, 0, 'v', 40, 40, 40);
        run(a);
        EXPECT_EQ(player->au, r.au_after);
        EXPECT_EQ(player->loan, r.loan_after);
    }
}

// The quest giver's code on a level without the quest-information grid says so and takes nothing.
TEST_F(building_actions, a_quest_giver_without_its_grid_says_so) {
    const int a = w.add_action("Quests", 6, 0, 'v', 40, 40, 40);
    EXPECT_FALSE(run(a));
    EXPECT_TRUE(said("ERROR: no quest info feature found: 75"));
    EXPECT_EQ(player->au, 1000);
}

} // namespace
