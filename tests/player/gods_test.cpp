// Following and abandoning gods, piety at its limits, and the starting piety.
#include <gtest/gtest.h>

#include "support/player_world.h"
#include "support/shown_messages.h"

#include <climits>
#include <string>

#include "foundation/hooks.h"
#include "foundation/script_host.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "gamedata/startup_tables.h"
#include "player/gods.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "player/skills.h"

namespace {

// Checks taking up, keeping and leaving a god, and the bounds of piety, while a small script
// listens on the follow hook. SetUp empties the hook lists before it registers the listener, which
// appends the god's number and the stage to a script string. heard() reads that string back, so a
// test sees which hook calls came and in what order. Messages are read through shown(), which
// works between shown_start and shown_stop.
class gods : public testing::Test {
  protected:
    void SetUp() override {
        shown_start();
        player_world_start();
        clear_hook_lists();
        exec_lua("heard = ''");
        // The listener returns nothing, which does not count as a refusal, so following still
        // succeeds while it is registered.
        exec_lua("function god_hook(g, what) heard = heard .. g .. what .. ' ' end");
        add_hook_script(HOOK_FOLLOW_GOD, "god_hook", "listen");
    }
    void TearDown() override {
        clear_hook_lists();
        player_world_stop();
        shown_stop();
    }
    static std::string heard() { return string_exec_lua("return heard"); }
};

TEST_F(gods, FollowingAGodAsksTheScriptsFirstAndTellsThemAfter) {
    follow_god(GOD_ERU, false);
    EXPECT_EQ(player->pgod, GOD_ERU);
    EXPECT_TRUE(worships_eru());
    EXPECT_EQ(heard(), "1ask 1done ");
}

TEST_F(gods, ASecondGodChangesNothingAndIsNeverDone) {
    follow_god(GOD_ERU, true);
    follow_god(GOD_TULKAS, true);
    EXPECT_EQ(player->pgod, GOD_ERU);
    // God 3 was asked about but has no "3done": the refusal of a second god comes after the
    // scripts' question.
    EXPECT_EQ(heard(), "1ask 1done 3ask ");
}

TEST_F(gods, AScriptMayRefuseAGod) {
    // True as the answer to "ask" stops the following; for any other stage this returns false.
    exec_lua("function refuse(g, what) return what == 'ask' end");
    add_hook_script(HOOK_FOLLOW_GOD, "refuse", "refuse");
    follow_god(GOD_MANWE, true);
    EXPECT_EQ(player->pgod, 0);
}

TEST_F(gods, AnAntimagicCharacterBelievesInNoGod) {
    world_set_skill(SKILL_ANTIMAGIC, 1);
    follow_god(GOD_ERU, false);
    EXPECT_EQ(player->pgod, 0);
    // Nothing heard means that the antimagic check comes before the scripts are asked.
    EXPECT_EQ(heard(), "");
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back(), "Don't be silly, you don't believe in gods.");
}

TEST_F(gods, MelkorOpensTheUdunSkill) {
    s_info[SKILL_UDUN].hidden = 1;
    follow_god(GOD_MELKOR, false);
    EXPECT_EQ(s_info[SKILL_UDUN].hidden, 0);
    EXPECT_EQ(shown().back(), "You feel the dark powers of Melkor in you.  You can now use the Udun skill.");
}

struct piety_case {
    s32 start, amount, expected;
};

TEST_F(gods, PietyChangesStopAtTheLimits) {
    // The rows with INT32_MAX and INT32_MIN guard the addition itself: 300000 + 2147483647 is
    // 2147783647, past the 32-bit range, so a plain sum would overflow before it could be limited.
    const piety_case cases[] = {
        {100, 50, 150},          {100, -300, -200},
        {299990, 100, 300000},   {0, INT32_MAX, 300000},
        {0, INT32_MIN, -300000}, {300000, INT32_MAX, 300000},
        {-300000, -1, -300000},  {-300000, INT32_MAX, 300000},
    };
    player->pgod = GOD_TULKAS;
    for (const piety_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.amount);
        player->grace = c.start;
        // Cleared for each case, so the flag must come from this call, even where piety stays at
        // 300000.
        player->redraw = 0;
        inc_piety(GOD_ALL, c.amount);
        EXPECT_EQ(player->grace, c.expected);
        EXPECT_TRUE(player->redraw & PR_PIETY);
    }
    player->grace = 10;
    inc_piety(GOD_ERU, 500); // not the god worshipped
    EXPECT_EQ(player->grace, 10);
    inc_piety(GOD_TULKAS, 5);
    EXPECT_EQ(player->grace, 15);
}

TEST_F(gods, AbandoningLosesTheGodAndAllPiety) {
    player->pgod = GOD_MANWE;
    player->grace = 5000;
    abandon_god(GOD_ERU);
    EXPECT_EQ(player->pgod, GOD_MANWE);
    abandon_god(GOD_MANWE);
    EXPECT_EQ(player->pgod, 0);
    EXPECT_EQ(player->grace, 0);
    // There is no god any more, yet GOD_ALL still clears piety.
    player->grace = 70;
    abandon_god(GOD_ALL);
    EXPECT_EQ(player->grace, 0);
}

TEST_F(gods, StartingPietyByRaceAndClassFlags) {
    EXPECT_EQ(starting_piety(), 100);
    cp_ptr->flags1 = PR1_GOD_FRIEND;
    EXPECT_EQ(starting_piety(), 200);
    // The class flag from above is still set, so the race's refusal outweighs the doubled 200.
    race_ptr->flags1 = PR1_NO_GOD;
    EXPECT_EQ(starting_piety(), 0);
}

TEST_F(gods, WisdomScalesByItsIndex) {
    player->stat_ind[A_WIS] = 37;
    EXPECT_EQ(wisdom_scale(37), 37);
    player->stat_ind[A_WIS] = 18;
    // 130 × 18 / 37 is 63.2, cut to 63; index 37 above gives the full value.
    EXPECT_EQ(wisdom_scale(130), 63);
}

TEST_F(gods, WithoutAGodThereIsNothingToShow) {
    EXPECT_FALSE(show_god_info());
    EXPECT_EQ(shown().back(), "You don't worship anyone.");
}

} // namespace
