// Creating a character from a key script: the questions, point-based and rolled stats, the previous
// roll, quick start, the god menu and the outfit.
#include <gtest/gtest.h>

#include "support/character_keys.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/player_world.h"
#include "support/shown_messages.h"

#include <cstring>
#include <string>
#include <vector>

#include "foundation/hooks.h"

#include "foundation/random.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "gamedata/startup_tables.h"
#include "objects/object_flags.h"
#include "player/birth.h"
#include "player/birth_menus.h"
#include "player/player_type.h"
#include "player/prev_char.h"
#include "player/race_flags.h"

namespace {

// Fixture for creation driven by typed keys: a test queues its script, birth_choices consumes it,
// and the results are read from the global player and prev_char. SetUp starts the shown messages
// before the player world and then swaps globals; TearDown puts the globals back first and stops
// the two in reverse, so nothing later sees a pointer into this object.
class birth : public testing::Test {
  protected:
    headless_session session;
    // The leading zero byte makes offset 0 an empty name, so the title offset of 1 set in SetUp
    // reads "Human".
    char race_names[16] = "\0Human";
    char* saved_rp_name = nullptr;
    byte saved_point_based = 0, saved_autoroll = 0;
    void SetUp() override {
        shown_start();
        player_world_start();
        init_god_table();
        saved_rp_name = rp_name;
        rp_name = race_names;
        race_info[0].title = 1;
        saved_point_based = point_based, saved_autoroll = autoroll;
        // Point-based creation is the default here; the roller test switches it off for itself.
        point_based = TRUE;
        autoroll = FALSE;
        // With an empty previous character no quick-start question comes first, so scripts can
        // begin with the sex.
        prev_char = prev_char_type{};
        rand_seed_state(77);
    }
    void TearDown() override {
        point_based = saved_point_based, autoroll = saved_autoroll;
        rp_name = saved_rp_name;
        player_world_stop();
        shown_stop();
    }
    void keys(const std::string& script) { test_keys::type_each(session.backend, script); }
    std::string screen() const { return screen_text(session.backend); }
};

// The world has one race, one subrace and one class without specialties or gods, so only the sex is
// asked before the options question.
const char* const to_the_stats = "bn";

// Four presses of 6 raise STR from 10 to 14. By the rate in the next test the gold would be 4900 −
// 700 = 4200, so the 600 expected is the cap.
TEST_F(birth, PointBasedStatsCostPointsAndGiveTheRestAsGold) {
    // STR to 14 (cost 7), then accept; the background and the last question are accepted too.
    keys(std::string(to_the_stats) + "6666" + character_keys::finish());
    ASSERT_TRUE(birth_choices()) << screen();
    EXPECT_EQ(player->psex, SEX_MALE);
    EXPECT_EQ(player->stat_max[A_STR], 14);
    EXPECT_EQ(player->stat_max[A_INT], 10);
    EXPECT_EQ(player->au, 600);
    EXPECT_EQ(player->pgod, 0);
    EXPECT_EQ(player->grace, 100);
    EXPECT_TRUE(prev_char.quick_ok);
    EXPECT_EQ(prev_char.stat[A_STR], 14);
}

// The 2 moves the cursor from STR to INT. The accepted costs are 30 + 16 = 46, and at 100 gold a
// point that is the 4600 taken off below.
TEST_F(birth, OverTheBudgetTheStatUnderTheCursorComesDown) {
    // STR to 18 (30), INT asked to 17 (22): 52 is over 48, so INT comes back to 16 (16).
    keys(std::string(to_the_stats) + "66666666662666666666" + character_keys::finish());
    ASSERT_TRUE(birth_choices());
    EXPECT_EQ(player->stat_max[A_STR], 18);
    EXPECT_EQ(player->stat_max[A_INT], 16);
    // 4900 − 4600 = 300 is under the cap.
    EXPECT_EQ(player->au, 300);
}

// S makes the first call return false with the rest of the script still queued; the second call
// reads on from there, so its "a" answers the sex question.
TEST_F(birth, StartingOverFromTheStatScreenAsksAgain) {
    keys(std::string(to_the_stats) + "S" + "a" + "n" + character_keys::finish());
    ASSERT_FALSE(birth_choices());
    ASSERT_TRUE(birth_choices());
    EXPECT_EQ(player->psex, SEX_FEMALE);
}

// Kept at file scope because the hook is a plain function and cannot capture a local; a test
// clears it before use.
std::vector<std::vector<s16>> rolls_seen;

bool record_roll(const char*) {
    // Copies the values, since the next roll overwrites stat_max in place.
    rolls_seen.emplace_back(player->stat_max, player->stat_max + STAT_COUNT);
    return false;
}

// The key r rolls a second time and p swaps the first roll back. The hook runs for the two rolls
// but not for the swap, hence exactly two records.
TEST_F(birth, TheRollerSwapsInThePreviousRoll) {
    point_based = FALSE;
    rolls_seen.clear();
    add_hook(HOOK_BIRTH, record_roll, "rolls");
    keys(std::string(to_the_stats) + "rp" + character_keys::finish());
    ASSERT_TRUE(birth_choices());
    // The hook list is global, so the recorder is removed before the checks below can end the test
    // early.
    clear_hook_lists();
    ASSERT_EQ(rolls_seen.size(), 2u);
    // If both rolls were equal, the last check would pass even without a swap.
    ASSERT_NE(rolls_seen[0], rolls_seen[1]);
    EXPECT_EQ(std::vector<s16>(player->stat_max, player->stat_max + STAT_COUNT), rolls_seen[0]);
}

TEST_F(birth, QuickStartTakesThePreviousCharacterAgain) {
    // A single god is taken without a question, so the script needs no key for it.
    cp_ptr->gods = 1u << GOD_TULKAS;
    keys(std::string(to_the_stats) + "66" + character_keys::finish());
    ASSERT_TRUE(birth_choices());
    s32 gold = player->au;
    // After the wipe, the values checked below can only come from prev_char, not from what the
    // first creation left in player.
    player_wipe();
    player_point_records();
    keys("y");
    ASSERT_TRUE(birth_choices());
    EXPECT_EQ(player->psex, SEX_MALE);
    EXPECT_EQ(player->stat_max[A_STR], 12);
    EXPECT_EQ(player->au, gold);
    EXPECT_EQ(player->pgod, GOD_TULKAS);
    EXPECT_EQ(player->grace, 100);
}

// Two gods bring up a menu between the sex and the options: the second b picks Manwe, the second
// entry. The friend flag doubles the usual starting grace of 100.
TEST_F(birth, GodsFromTheClassListAreOfferedAndAFriendOfTheGodsStartsWithMorePiety) {
    cp_ptr->gods = (1u << GOD_ERU) | (1u << GOD_MANWE);
    cp_ptr->flags1 = PR1_GOD_FRIEND;
    keys("bbn" + character_keys::finish());
    ASSERT_TRUE(birth_choices());
    EXPECT_EQ(player->pgod, GOD_MANWE);
    EXPECT_EQ(player->grace, 200);
}

// The race's flag overrides the god the class offers, and no god question is asked.
TEST_F(birth, ACharacterWithoutGodsGetsNoneAndNoPiety) {
    cp_ptr->gods = 1u << GOD_ERU;
    race_ptr->flags1 = PR1_NO_GOD;
    keys(to_the_stats + character_keys::finish());
    ASSERT_TRUE(birth_choices());
    EXPECT_EQ(player->pgod, 0);
    EXPECT_EQ(player->grace, 0);
}

struct minimum_case {
    const char* text;
    bool linear;
    int value;
};

// Results are in the held form, where 18/50 is 18 + 50 = 68. In linear form each step above 18 is
// worth 10, so 25 becomes 18 + 7 × 10 = 88. Empty, zero and negative text all mean no minimum.
TEST_F(birth, RollerMinimumsInBothStatForms) {
    const minimum_case cases[] = {
        {"19", true, 28},  {"18", true, 18}, {"25", true, 88}, {"18/50", false, 68},
        {"16", false, 16}, {"", false, 0},   {"0", true, 0},   {"-4", false, 0},
    };
    for (const minimum_case& c : cases)
        EXPECT_EQ(parse_stat_minimum(c.text, c.linear), c.value) << c.text;
}

TEST_F(birth, TheOutfitGivesFoodLightAndTheClassList) {
    k_info[1].tval = TV_FOOD, k_info[1].sval = 35;
    cp_ptr->obj_num = 1;
    // Two one-sided dice always give 2, so the range of 5 to 9 below leaves 3 to 7 rations from
    // the general outfit.
    cp_ptr->obj_tval[0] = TV_FOOD, cp_ptr->obj_sval[0] = 35, cp_ptr->obj_dd[0] = 2, cp_ptr->obj_ds[0] = 1;
    player_outfit();
    const object_type& rations = player->inventory_real[0];
    EXPECT_EQ(rations.tval, TV_FOOD);
    EXPECT_GE(rations.number, 5);
    EXPECT_LE(rations.number, 9);
    // An empty second slot shows that both lots of rations merged into one stack.
    EXPECT_EQ(player->inventory_real[1].k_idx, 0);
}

} // namespace
