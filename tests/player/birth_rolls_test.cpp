// The rolls of a new character: stat steps, stats, hit points, history, gold, names, the previous
// character and the chart check.
#include <gtest/gtest.h>

#include "support/player_world.h"
#include "support/shown_messages.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/random.h"
#include "gamedata/player_info.h"
#include "player/birth_rolls.h"
#include "player/player_type.h"
#include "player/prev_char.h"

namespace {

// Checks the dice and tables behind a new character, mostly by rolling many times and holding each
// result to its range. Every test starts from a fixed random seed and a fresh player world.
// History tests replace the global charts and texts with ones owned by the fixture, through
// use_charts, and TearDown restores the pointers before the world is stopped. The later tests
// cover the swap with the previous character and the re-roll of the hit point table.
class birth_rolls : public testing::Test {
  protected:
    std::vector<hist_type> charts;
    std::string texts;
    hist_type* saved_bg = nullptr;
    s32 saved_hist = 0;
    char* saved_text = nullptr;
    void SetUp() override {
        shown_start();
        player_world_start();
        rand_seed_state(1234);
        saved_bg = bg, saved_hist = max_hist_idx, saved_text = rp_text;
    }
    void TearDown() override {
        bg = saved_bg, max_hist_idx = saved_hist, rp_text = saved_text;
        player_world_stop();
        shown_stop();
    }
    // Charts from (chart, roll, next, bonus, text) rows; the race starts at chart 1.
    struct row {
        s16 chart;
        byte roll;
        s16 next;
        byte bonus;
        const char* text;
    };
    void use_charts(std::initializer_list<row> rows) {
        // Offset 0 holds an empty string, so the first row's text starts at offset 1.
        texts.assign(1, '\0');
        charts.clear();
        for (const row& r : rows) {
            hist_type h{};
            h.chart = r.chart, h.roll = r.roll, h.next = r.next, h.bonus = r.bonus;
            h.text = u32(texts.size());
            texts += r.text;
            texts += '\0';
            charts.push_back(h);
        }
        // The pointers are taken after the loop because growing the vector or the string can move
        // its storage.
        bg = charts.data(), max_hist_idx = s32(charts.size());
        rp_text = texts.data();
        race_ptr->chart = 1;
    }
};

struct adjust_case {
    int value, amount;
    bool fixed;
    int expected;
};

TEST_F(birth_rolls, AdjustStatStepsThroughTheEighteenScale) {
    // A fixed step up adds 20 at 18 and at 87, 8 at 88 and 1 at 108, and stops at 118. Going down,
    // 28, 25 and 19 all land on 18, and 3 is the floor.
    const adjust_case cases[] = {
        {17, 1, true, 18},   {18, 1, true, 38},   {87, 1, true, 107}, {88, 1, true, 96},  {108, 1, true, 109},
        {117, 1, true, 118}, {118, 1, true, 118}, {28, -1, true, 18}, {19, -1, true, 18}, {25, -1, false, 18},
        {3, -1, true, 3},    {10, -3, false, 7},  {10, 0, false, 10},
    };
    for (const adjust_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " by " << c.amount);
        EXPECT_EQ(adjust_stat(c.value, c.amount, c.fixed), c.expected);
    }
    player->birth_maximize = 1;
    // With birth_maximize on, two steps from 18 add 20 in all and nothing is rolled, where one
    // fixed step above adds 20 by itself.
    EXPECT_EQ(adjust_stat(18, 2, false), 38);
}

TEST_F(birth_rolls, RolledStatsStayInTheirRangeAndTakeTheirAdjustment) {
    for (int round = 0; round < 200; round++) {
        roll_stats();
        int total = 0;
        for (int i = 0; i < STAT_COUNT; i++) {
            ASSERT_GE(player->stat_max[i], 8);
            ASSERT_LE(player->stat_max[i], 17);
            // Less 5, each stat contributes 3 to 12, and the sum over the stats has to fall
            // between 43 and 56.
            total += player->stat_max[i] - 5;
        }
        ASSERT_GE(total, 43);
        ASSERT_LE(total, 56);
    }
    // Twenty steps down take any roll from 8 to 17 to the floor of 3, and the current value has to
    // follow the maximum.
    race_ptr->r_adj[A_STR] = -20;
    roll_stats();
    EXPECT_EQ(player->stat_max[A_STR], 3);
    EXPECT_EQ(player->stat_cur[A_STR], 3);
}

TEST_F(birth_rolls, TheHitPointTableStaysInItsWindow) {
    race_ptr->r_mhp = 10;
    for (int round = 0; round < 20; round++) {
        roll_hp_table();
        ASSERT_EQ(player_hp_table[0], 10);
        // For a die of 10 the window at level 50 is 1350 / 8 + 50 = 218 to 2250 / 8 + 50 = 331,
        // with the divisions rounded down.
        ASSERT_GE(player_hp_table[49], 9 * 150 / 8 + 50);
        ASSERT_LE(player_hp_table[49], 9 * 250 / 8 + 50);
        for (int i = 1; i < PY_MAX_LEVEL; i++)
            ASSERT_GT(player_hp_table[i], player_hp_table[i - 1]);
    }
    EXPECT_EQ(player->lev, 1);
    EXPECT_EQ(player->mhp, 10);
    EXPECT_EQ(player->combat_tactic, 4);
}

// A module whose hit dice sum to nothing used to roll for ever: the window is empty with a die of 0.
TEST_F(birth_rolls, AHitDieOfNothingCountsAsOne) {
    race_ptr->r_mhp = 0;
    roll_hp_table();
    EXPECT_EQ(player->hitdie, 1);
    // With a die of 1 both ends of the window are 50, which is one point for each level.
    EXPECT_EQ(player_hp_table[49], 50);
}

TEST_F(birth_rolls, HistoryFollowsTheChartsAndCutsAtBlanks) {
    // The first entry's next leads to chart 2, and 0 ends the chain. Bonuses count from 50, so 55
    // adds 5 and 40 takes 10 away.
    use_charts({
        {1, 100, 2, 55, "You are the child of a long line of very patient and careful map makers"},
        {2, 100, 0, 40, " who never once left the town."},
    });
    make_history();
    EXPECT_STREQ(player_history[0], "You are the child of a long line of very patient and");
    EXPECT_STREQ(player_history[1], "careful map makers who never once left the town.");
    EXPECT_STREQ(player_history[2], "");
    // 1..4 + 5 − 10 is below 1, where the social class stops.
    EXPECT_EQ(player->sc, 1);
}

// A word longer than a line has no blank to cut at; it is cut at the width instead.
TEST_F(birth_rolls, HistoryWithoutBlanksIsCutAtTheLineWidth) {
    // 130 characters split into 59, 59 and the remaining 12.
    std::string word(130, 'x');
    use_charts({{1, 100, 0, 50, word.c_str()}});
    make_history();
    EXPECT_EQ(std::strlen(player_history[0]), 59u);
    EXPECT_EQ(std::strlen(player_history[1]), 59u);
    EXPECT_EQ(std::strlen(player_history[2]), 12u);
}

// A chart whose entry leads back to itself would make the text grow for ever.
TEST_F(birth_rolls, AChartThatLeadsBackToItselfStillEnds) {
    use_charts({{1, 100, 1, 50, "Again "}});
    make_history();
    // Returning from make_history at all is the main check; this one adds that the text gathered
    // so far is kept.
    EXPECT_STRNE(player_history[0], "");
}

TEST_F(birth_rolls, BrokenChartsEndTheProgram) {
    shown_stop(); // the message goes to the log
    use_charts({{1, 100, 3, 50, "a"}});
    // EXPECT_EXIT runs the check in a child process, so its exit does not end the test run, and
    // matches the pattern against the child's error output.
    EXPECT_EXIT(check_history_charts(), testing::ExitedWithCode(255),
                "birth: bg\\[\\] chart 3 does not exist\n1 --> ");
    // The chart's entries stop at 90, so a roll of 91 to 100 would find none.
    use_charts({{1, 90, 0, 50, "a"}});
    EXPECT_EXIT(check_history_charts(), testing::ExitedWithCode(255),
                "birth: bg\\[\\] chart 1 is not complete");
    // Chart 1 reaches 100 over two entries and every next chart exists, so the check returns
    // normally; a chart leading back to itself is accepted.
    use_charts({{1, 50, 2, 50, "a"}, {1, 100, 1, 50, "b"}, {2, 100, 0, 50, "c"}});
    check_history_charts();
    // TearDown calls shown_stop, so the capture ended at the top is started again.
    shown_start();
}

TEST_F(birth_rolls, GoldIsLessForGoodStats) {
    player->sc = 50;
    world_set_stats(10);
    get_money();
    // 301 + 300 + 0..99, and 6 × (80 − 100) less.
    EXPECT_GE(player->au, 481);
    // 601 - 120 = 481 is the least and 700 - 120 = 580 the most.
    EXPECT_LE(player->au, 580);
    world_set_stats(118);
    get_money();
    // With every stat at 118 the reduction outweighs the rest, and gold stops at its floor of 100.
    EXPECT_EQ(player->au, 100);
}

TEST_F(birth_rolls, PointCostsAndTheBudget) {
    // These are total costs counted from 10, not single steps: 18 costs 30 and 14 costs 7, which
    // leaves 11 of the budget.
    const int costs[] = {0, 1, 2, 4, 7, 11, 16, 22, 30};
    for (int v = 10; v <= 18; v++)
        EXPECT_EQ(point_stat_cost(v), costs[v - 10]) << v;
    EXPECT_EQ(POINT_BUDGET - point_stat_cost(18) - point_stat_cost(14), 11);
}

TEST_F(birth_rolls, RandomNamesAreThreeSyllablesWithinTheNameSize) {
    for (int i = 0; i < 200; i++) {
        char name[64];
        random_player_name(name, sizeof(name));
        ASSERT_GE(std::strlen(name), 3u);
        // The limit of 31 comes from the name size, since the buffer offered here is larger.
        ASSERT_LE(std::strlen(name), 31u);
        ASSERT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
    }
}

TEST_F(birth_rolls, ThePreviousRollSwapsBackAndForth) {
    player->age = 20, player->au = 500, player->stat_max[A_STR] = 15;
    std::strcpy(player_history[0], "first");
    save_prev_char();
    player->age = 30, player->au = 900, player->stat_max[A_STR] = 9;
    std::strcpy(player_history[0], "second");
    // With true, loading also stores the current character in the freed place, so a second load
    // brings "second" back.
    load_prev_char(true);
    EXPECT_EQ(player->age, 20);
    EXPECT_EQ(player->au, 500);
    // Only stat_max was set before the save, so the load must fill stat_cur from it.
    EXPECT_EQ(player->stat_cur[A_STR], 15);
    EXPECT_STREQ(player_history[0], "first");
    load_prev_char(true);
    EXPECT_EQ(player->age, 30);
    EXPECT_EQ(player->stat_max[A_STR], 9);
    EXPECT_STREQ(player_history[0], "second");
}

} // namespace

namespace {

// The re-roll reads the character's stored die, which a module's data can leave at 0: then it rolled
// for ever and the life rating divided by zero.
TEST_F(birth_rolls, TheRerollKeepsLevelFiftyInItsWindowAndTellsTheLifeRating) {
    for (int stored : {0, 1, 10, 30, 255}) {
        // A stored die of 0 is reckoned as 1, which keeps the divisor of the life rating above
        // zero.
        const int h = std::max(stored, 1);
        const int low = (h - 1) * 150 / 8 + 50, high = (h - 1) * 250 / 8 + 50;
        for (u32 seed = 1; seed <= 25; seed++) {
            SCOPED_TRACE(testing::Message() << "hit die " << stored << ", seed " << seed);
            rand_seed_state(seed);
            // Drops the messages of the previous round, so the last one read below belongs to this
            // re-roll.
            shown_clear();
            player->hitdie = byte(stored);
            reroll_hp_table();
            const int last = player_hp_table[PY_MAX_LEVEL - 1];
            ASSERT_GE(last, low);
            ASSERT_LE(last, high);
            if (h == 10) {
                // The window for a die of 10 written as plain numbers, independent of the formula
                // above.
                ASSERT_TRUE(last >= 218 && last <= 331);
            }
            const std::vector<std::string> told = shown();
            ASSERT_FALSE(told.empty());
            // The rating is 200 * last / (50 * h): a die of 10 with 250 points at level 50 gives
            // 100, and a die of 1 with its 50 points gives 200.
            EXPECT_EQ(told.back(), "Current Life Rating is " + std::to_string(last * 200 / (h * 50)) + "/100.");
        }
    }
}

} // namespace
