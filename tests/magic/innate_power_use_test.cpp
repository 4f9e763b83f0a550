// The innate power command: the use check with its refusals, payment and roll; the paged list screen;
// the repeat buffer and a command count choosing a power; a script's power through the hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/command_reader.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "foundation/repeat_buffer.h"
#include "game/game_state.h"
#include "gamedata/flag_tables.h"
#include "gamedata/options.h"
#include "gamedata/startup_tables.h"
#include "magic/commands.h"
#include "magic/power_list.h"
#include "magic/power_use.h"
#include "player/player_type.h"
#include "player/power_numbers.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/shown_messages.h"

namespace {

// Tests run the power command at three depths: the use check alone, the list that selects a power,
// and the whole command with its count and repeat buffer. SetUp points the player at a zeroed
// ownership array held by the fixture, so a test owns only the powers it marks, and gives the
// player enough level, mana and hit points to use them. Keys must be queued before the call that
// reads them. Expected rolls are found by seeding the generator, drawing the same numbers by hand,
// then seeding it again for the real call.
struct power_use : testing::Test {
    headless_session session;
    std::vector<s8> owned;
    s8* owned_before = nullptr;
    void SetUp() override {
        input_state_reset();
        shown_start();
        rand_seed_state(11);
        // The table is built only when none exists yet and is left in place, so later tests share
        // it.
        if (!power_table) init_power_table();
        owned.assign(size_t(power_max), 0);
        // The former pointer is kept so that TearDown can put it back before the owned vector is
        // destroyed.
        owned_before = player->powers;
        player->powers = owned.data();
        player->lev = 20;
        player->mhp = player->chp = 100;
        player->msp = player->csp = 50;
        player->confused = player->stun = player->afraid = 0;
        for (int s = 0; s < STAT_COUNT; s++)
            player->stat_cur[s] = 118;
        energy_use = 0;
        command_count = 0;
    }
    void TearDown() override {
        player->powers = owned_before;
        command_count = 0;
        shown_stop();
        input_state_reset();
    }
    void keys(const std::string& script) { test_keys::type_each(session.backend, script); }
    bool said(const std::string& text) {
        for (const std::string& line : shown())
            if (line == text) return true;
        return false;
    }
};

// The index is reset along with the seed, so two calls with the same seed are followed by the same
// draws.
void reseed(u32 seed) {
    Rand_quick = FALSE;
    rand_state_table.index = 0;
    rand_seed_state(seed);
}

// Every number is narrowed to a byte, so arguments must lie within 0 to 255; that still allows a
// stat of 200, which names no real stat.
power_type row(int level, int cost, int stat, int diff) {
    return {.name = "test power",
            .desc = nullptr,
            .gain_text = nullptr,
            .lose_text = nullptr,
            .level = byte(level),
            .cost = byte(cost),
            .stat = byte(stat),
            .diff = byte(diff)};
}

TEST_F(power_use, the_check_refuses_pays_and_rolls) {
    struct check_case {
        const char* label;
        power_type power;
        int lev, confused, csp, chp;
        const char* keys;
        bool ok;
        int energy; // energy_use after the check; 77 is what it was before
        bool paid_mana, paid_hp;
        const char* message;
    };
    // A cost of 0 skips every check, the roll and the turn, so the first row passes although the
    // player is below the level, confused and nearly dead. Refusals before the roll set the energy
    // to 0, while a roll, won or lost, costs 100.
    const check_case cases[] = {
        {"free: never refused", row(40, 0, A_CON, 200), 5, 10, 0, 1, "", true, 77, false, false, nullptr},
        {"below the level", row(30, 10, A_CON, 5), 20, 0, 50, 100, "", false, 0, false, false,
         "You need to attain level 30 to use this power."},
        {"confused", row(1, 10, A_CON, 5), 20, 5, 50, 100, "", false, 0, false, false,
         "You are too confused to use this power."},
        {"weakened, declined", row(1, 10, A_CON, 5), 20, 0, 3, 4, "n", false, 0, false, false, nullptr},
        {"weakened, accepted", row(1, 10, A_CON, 5), 20, 0, 3, 40, "y", true, 100, false, true, nullptr},
        // Mana short but hit points enough: paid from hit points without a question.
        {"mana short, hit points not", row(1, 10, A_CON, 5), 20, 0, 3, 40, "", true, 100, false, true,
         nullptr},
        {"paid from mana", row(1, 10, A_CON, 5), 20, 0, 50, 100, "", true, 100, true, false, nullptr},
        {"failed roll costs the turn", row(1, 10, A_CON, 250), 1, 0, 50, 100, "", false, 100, true, false,
         "You've failed to concentrate hard enough."},
    };
    for (const check_case& c : cases) {
        SCOPED_TRACE(c.label);
        shown_clear();
        player->lev = s16(c.lev);
        player->confused = s16(c.confused);
        player->csp = s16(c.csp);
        player->chp = s16(c.chp);
        // Only the failed-roll row combines a false result with an energy of 100, so it alone gets
        // the weak stat of 3.
        player->stat_cur[A_CON] = c.ok || c.energy != 100 ? 118 : 3;
        // 77 is a value the check never sets in these cases, so an untouched energy_use can be
        // told from one set to 0.
        energy_use = 77;
        keys(c.keys);
        EXPECT_EQ(check_power_use(&c.power), c.ok);
        EXPECT_EQ(energy_use, c.energy);
        // The price is drawn between half the cost plus one and the full cost, so for 10 the loss
        // is checked as a range of 6 to 10.
        const int cost = c.power.cost;
        if (c.paid_mana) {
            EXPECT_GE(c.csp - player->csp, cost / 2 + 1);
            EXPECT_LE(c.csp - player->csp, cost);
        } else {
            EXPECT_EQ(player->csp, c.csp);
        }
        if (c.paid_hp) {
            EXPECT_LT(player->chp, c.chp);
        } else {
            EXPECT_EQ(player->chp, c.chp);
        }
        if (c.message) {
            EXPECT_TRUE(said(c.message));
        }
    }
}

TEST_F(power_use, stun_and_level_change_the_difficulty) {
    struct diff_case {
        int lev, stun, diff, want;
    };
    // Nine levels above the power take off 9 / 3 = 3, giving 17. Forty levels would take 13, but
    // the cap of ten leaves 10. With difficulty 8 the same ten would go below zero, so the floor
    // of 5 applies.
    const diff_case cases[] = {
        {10, 0, 20, 20}, // at the power's level
        {19, 0, 20, 17}, // three levels take one
        {50, 0, 20, 10}, // at most ten
        {50, 4, 20, 24}, // stunned: the counter adds and the levels take nothing
        {50, 0, 8, 5},   // never below 5
    };
    for (const diff_case& c : cases) {
        SCOPED_TRACE(c.lev * 100 + c.stun);
        player->lev = s16(c.lev);
        player->stun = s16(c.stun);
        const power_type p = row(10, 10, A_CON, c.diff);
        EXPECT_EQ(power_use_difficulty(&p), c.want);
    }
}

TEST_F(power_use, the_roll_takes_the_payment_then_the_stat_against_the_difficulty) {
    const power_type p = row(1, 12, A_DEX, 30);
    player->stat_cur[A_DEX] = 14;
    // The same level as the power, so no levels come off and the difficulty stays 30.
    player->lev = 1;
    for (u32 seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        reseed(seed);
        // Half of the cost 12, plus one, is 7, and the draw adds 0 to 5, so the payment runs from
        // 7 to 12. It is drawn before the roll; swapping the two would shift every later number.
        const int payment = rand_div_int(6) + 7;
        const bool success = 1 + rand_div_int(14) >= rand_div_int(15) + 16;
        // Rewinds the generator so the real check meets the draws just predicted.
        reseed(seed);
        player->csp = 50;
        EXPECT_EQ(check_power_use(&p), success);
        // The payment is due whether the roll succeeds or not.
        EXPECT_EQ(player->csp, 50 - payment);
    }
}

TEST_F(power_use, a_stat_byte_outside_the_six_rolls_as_the_weakest) {
    // A script's power may carry any stat byte: reading stat_cur with it would read past the array.
    const power_type p = row(1, 10, 200, 5);
    // Level 50 against difficulty 5 is already the lowest difficulty there is, so the failure
    // comes from the stat.
    player->lev = 50;
    EXPECT_FALSE(check_power_use(&p));
    EXPECT_TRUE(said("You've failed to concentrate hard enough."));
}

TEST_F(power_use, the_list_pages_by_twenty_with_letters_from_the_page_start) {
    for (int i = 0; i < 25; i++)
        player->powers[i] = 1;
    struct list_case {
        const char* keys;
        int power;
    };
    // With 25 powers the second page starts at index 20, so b there is 21 and e is 24. The letter
    // z would be index 45, beyond the list, and is not accepted.
    const list_case cases[] = {
        {"c", 2},           {"+b", 21}, {"++e", 24}, // no third page
        {"+-+-a", 0},                                // back to the first
        {"+z{Escape}", -1},                          // past the owned list: a bell, then escape
        {"{Escape}", -1},
    };
    for (const list_case& c : cases) {
        SCOPED_TRACE(c.keys);
        keys(c.keys);
        // Starts at a value no case expects, so a cancelled list must really write -1.
        int power = 99;
        const power_type* chosen = select_power(&power);
        EXPECT_EQ(power, c.power);
        EXPECT_EQ(chosen, c.power < 0 ? nullptr : &power_table[c.power]);
    }
}

TEST_F(power_use, the_shown_page_lists_its_rows_under_letters_from_a) {
    std::vector<int> rows;
    for (int i = 0; i < 25; i++)
        rows.push_back(i);
    print_power_list(rows.data(), 20, int(rows.size()), true);
    const std::string screen = term_text(session.term());
    // The second page: its first row is the 21st power under the letter a, and five letters.
    char first[120];
    // The row shows the index plus one, so power 20 appears as 21, the same number a command count
    // would use.
    format_into(first, sizeof first, "  a-%3d) %-30s  %5d %4d %s@%d", 21, power_table[20].name,
                int(power_table[20].level), int(power_table[20].cost), stat_names[power_table[20].stat],
                int(power_table[20].diff));
    EXPECT_NE(screen.find(first), std::string::npos) << screen;
    EXPECT_NE(screen.find("Select a power (a-e), +/- to scroll:"), std::string::npos) << screen;
    EXPECT_NE(screen.find("         Name                            Level Mana Fail"), std::string::npos)
        << screen;
    // Twenty-five rows less the twenty of the first page leave five, so no sixth letter may
    // appear.
    EXPECT_EQ(screen.find("  f-"), std::string::npos) << screen;
}

TEST_F(power_use, no_power_owned_says_so) {
    int power = 5;
    EXPECT_EQ(select_power(&power), nullptr);
    EXPECT_EQ(power, -1);
    EXPECT_TRUE(said("You don't have any special powers."));
}

TEST_F(power_use, a_count_chooses_the_power_and_the_repeat_buffer_takes_it_again) {
    player->powers[PWR_UNFEAR] = 1;
    player->afraid = 10;
    // Checking the repeat buffer under the power key first lets the choice made below be recorded.
    command_key = 'U';
    repeat_check();
    // A count is one more than the power's index, since a count of 0 means that none was given.
    command_count = PWR_UNFEAR + 1;
    do_cmd_power();
    EXPECT_TRUE(said("You play tough."));
    EXPECT_EQ(player->afraid, 0);
    command_count = 0;
    shown_clear();
    // With the count back at 0 and no keys queued, the power can come only from the repeat buffer.
    command_key = 'n';
    repeat_check();
    player->afraid = 10;
    do_cmd_power();
    EXPECT_TRUE(said("You play tough."));
    EXPECT_EQ(player->afraid, 0);
}

TEST_F(power_use, a_power_not_owned_or_out_of_range_does_nothing) {
    command_count = PWR_UNFEAR + 1;
    do_cmd_power();
    EXPECT_TRUE(said("You do not have access to this power."));
    shown_clear();
    // One past the last valid count: the command returns without a message and without spending
    // energy.
    command_count = power_max + 1;
    do_cmd_power();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(energy_use, 0);
}

TEST_F(power_use, a_power_past_the_built_in_ones_goes_to_the_script_hook) {
    // A table of the built-in rows and one more, as a module's script would add, put back afterwards.
    std::vector<power_type> table(power_table, power_table + POWER_BUILTIN_COUNT);
    table.push_back(row(1, 0, A_CON, 0));
    std::vector<s8> owned(table.size(), 0);
    power_type* const saved_table = power_table;
    s8* const saved_owned = player->powers;
    const s16 saved_max = power_max;
    // The table, the ownership array and the limit change together, since the limit bounds the
    // indexes into both. The pointer is taken after push_back, which may move the rows.
    power_table = table.data();
    player->powers = owned.data();
    power_max = s16(table.size());
    const int added = POWER_BUILTIN_COUNT;
    // Starts at a full turn so that the reset to 0, when no script handles the power, can be seen.
    energy_use = 100;
    activate_power(added);
    EXPECT_TRUE(said("Warning power_activate() called with invalid power(62)."));
    EXPECT_EQ(energy_use, 0);
    // Restored before the local vectors go out of scope, or the globals would point at freed
    // memory.
    power_table = saved_table;
    player->powers = saved_owned;
    power_max = saved_max;
}

} // namespace
