// The chaos patrons: how nasty a reward may be at each level, forced codes, the stammer, and the blade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "foundation/script_host.h"
#include "gamedata/object_info.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/patron_rewards.h"
#include "player/player_type.h"
#include "support/object_fixture.h"
#include "support/shown_messages.h"

namespace {

// Checks the chaos patrons' rewards by seeding the random generator, asking for a reward, and
// comparing the messages, the object made and the number of corruptions. The script function
// gain_corruption is replaced by a counter, so a corruption can be counted without changing the
// player. Several tests foretell a random result: they seed, make the same draws themselves, seed
// again with the same value and then make the real call. They therefore depend on the order in
// which patron_reward draws its numbers.
struct patron_rewards : testing::Test {
    void SetUp() override {
        shown_start();
        player_record_wipe();
        // The seeded tests need draws from the state table that seed fills, so the quick generator
        // is off here and on again in TearDown.
        Rand_quick = FALSE;
        exec_lua("corrupted = 0 function gain_corruption() corrupted = corrupted + 1 end");
    }
    void TearDown() override {
        // The counter function is global to the script host and would otherwise stay in place for
        // later tests.
        exec_lua("gain_corruption = nil");
        Rand_quick = TRUE;
        player_record_wipe();
        shown_stop();
    }
    static void seed(u32 s) {
        // The position in the table is reset along with its contents, so equal seeds give equal
        // sequences however many numbers were drawn before.
        rand_state_table.index = 0;
        rand_seed_state(s);
    }
    static bool said(const std::string& text) {
        for (const std::string& s : shown())
            if (s == text) return true;
        return false;
    }
};

// A nastiness of n means that one draw in n uses the whole table of 20 types. Level 13 is the
// nastiest multiple of 13, at 2, while 26 and 39 give 3; multiples of 14 give 12, and the other
// levels tried give 6.
TEST_F(patron_rewards, the_whole_table_comes_more_often_at_nasty_levels) {
    struct {
        int lev, nastiness;
    } cases[] = {{13, 2}, {14, 12}, {28, 12}, {26, 3}, {39, 3}, {1, 6}, {12, 6}, {27, 6}, {50, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lev);
        seed(77);
        const int draws = 24000;
        int low = 0;
        for (int i = 0; i < draws; i++) {
            int type = patron_reward_type(c.lev);
            ASSERT_GE(type, 1);
            ASSERT_LE(type, 20);
            low += type <= 5;
        }
        // Types 1..5 come only from the whole table, which gives them a quarter of its draws.
        double expected = draws / (4.0 * c.nastiness);
        // At nastiness 6 the 24000 draws should hold 24000 / 24 = 1000 low types, and 800 to 1200
        // pass. At nastiness 12 the figure is 500, give or take 100.
        EXPECT_NEAR(low, expected, expected * 0.2);
    }
}

TEST_F(patron_rewards, a_forced_code_never_corrupts_and_a_random_one_may) {
    player->lev = 10;
    player->chaos_patron = 3;
    for (u32 s = 1; s <= 40; s++) {
        shown_clear();
        seed(s);
        patron_reward(32);
        EXPECT_TRUE(said("Hionhurn ignores you."));
    }
    // Forty seeds with a forced code, and the counter is still zero. With random codes about one
    // seed in six would have raised it.
    EXPECT_EQ(exec_lua("return corrupted"), 0);
    // The seed whose draw after the reward type is the one in six: only the corruption comes.
    u32 s = 1;
    // Repeats the draws of patron_reward in the same order, first the type and then the one in
    // six. If that order or the level changed, the seed found here would no longer lead to a
    // corruption.
    for (;; s++) {
        seed(s);
        patron_reward_type(player->lev);
        if (rand_div_int(6) == 0) break;
    }
    shown_clear();
    seed(s);
    patron_reward(0);
    EXPECT_EQ(shown(), std::vector<std::string>{"Hionhurn rewards you with a corruption!"});
    EXPECT_EQ(exec_lua("return corrupted"), 1);
}

TEST_F(patron_rewards, a_code_without_effect_stammers_the_drawn_type) {
    for (int patron : {0, 10, 15}) {
        SCOPED_TRACE(patron);
        player->chaos_patron = s16(patron);
        player->lev = 20;
        seed(5);
        int type = patron_reward_type(player->lev);
        shown_clear();
        // Seeding again makes patron_reward draw the type just foretold, which it does even though
        // the code is forced.
        seed(5);
        patron_reward(27);
        char line[100];
        // Types count from 1 and the reward rows from 0, so a drawn type of 7 is shown as 6,
        // followed by the code in row 6.
        format_into(line, sizeof line, "'Uh... uh... the answer's %d/%d, what's the question?'", type - 1,
                    patron_table[patron].rewards[type - 1]);
        std::vector<std::string> expected = {std::string("The voice of ") + patron_table[patron].name + " stammers:",
                                             line};
        EXPECT_EQ(shown(), expected);
    }
}

// A patron index from a savefile or a script past the table was read as a row of it.
TEST_F(patron_rewards, a_patron_outside_the_table_gives_nothing) {
    // One index below the table, the first one past its end and one far beyond. Forced and random
    // rewards must both stay silent.
    for (int patron : {-1, MAX_PATRONS, 300}) {
        SCOPED_TRACE(patron);
        player->chaos_patron = s16(patron);
        patron_reward(32);
        patron_reward(0);
        EXPECT_TRUE(shown().empty());
    }
}

// The rolls probe the edges of the steps: 4 and 6 both give 7, while 7 gives 8. From 38 on the
// result stays at 30, as the roll of 50 shows.
TEST_F(patron_rewards, the_blade_grows_with_the_roll) {
    struct {
        int roll, sval;
    } cases[] = {{1, 4},   {2, 5},   {3, 5},   {4, 7},   {6, 7},   {7, 8},   {10, 9},  {13, 10},
                 {15, 11}, {17, 12}, {19, 14}, {20, 15}, {21, 16}, {23, 17}, {25, 18}, {27, 20},
                 {29, 21}, {30, 22}, {31, 23}, {32, 24}, {33, 25}, {34, 26}, {36, 28}, {37, 29},
                 {38, 30}, {50, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.roll);
        EXPECT_EQ(chaos_blade_sval(c.roll), c.sval);
    }
}

// The blade took ego 78 whether or not the module had it.
TEST_F(patron_rewards, the_blade_at_level_one_is_the_smallest_sword_and_its_ego_must_exist) {
    object_fixture f(32, 8);
    for (int y = 1; y < 20; y++)
        for (int x = 1; x < 20; x++)
            cave_grid[y][x].feat = FEAT_FLOOR;
    player->py = player->px = 10;
    player->lev = 1;
    player->chaos_patron = 0;
    dun_level = 0;
    ego_item_type* saved_e = e_info;
    u16 saved_max_e = max_e_idx;
    // 79 entries make 78 the last valid index, and a nonzero name marks that ego as existing.
    std::vector<ego_item_type> egos(79);
    egos[78].name = 1;
    for (bool with_ego : {false, true}) {
        SCOPED_TRACE(with_ego);
        e_info = with_ego ? egos.data() : nullptr;
        max_e_idx = with_ego ? u16(egos.size()) : 0;
        for (u32 s = 1; s <= 5; s++) {
            seed(s);
            patron_reward(5);
            s16 o = cave_grid[10][10].o_idx;
            ASSERT_NE(o, 0);
            EXPECT_EQ(o_list[o].tval, TV_SWORD);
            // Kind 4 is what a roll of 1 gives and a roll of 2 already gives 5, so at level one
            // each of the five seeds must come out at the lowest roll.
            EXPECT_EQ(o_list[o].sval, 4);
            EXPECT_EQ(o_list[o].name2, with_ego ? 78 : 0);
            // Empties the player's grid, so the index read for the next seed belongs to the new
            // blade.
            delete_object_idx(o);
        }
    }
    // The ego table is local to this test, so the global must stop pointing at it before it is
    // freed.
    e_info = saved_e;
    max_e_idx = saved_max_e;
}

} // namespace
