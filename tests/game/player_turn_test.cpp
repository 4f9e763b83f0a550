// The player's phase: energy by speed, resting and its end, the abort check and the pack overflow.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "foundation/exits.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "player/running.h"
#include "game/player_turn.h"
#include "monsters/monster_list.h"
#include "gamedata/options.h"
#include "player/player_type.h"
#include "support/cave_fixture.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"

namespace {

void quit_by_throwing(const char* text) {
    throw std::runtime_error(text ? text : "quit");
}

struct player_turn : testing::Test {
    cave_fixture cave;
    headless_session session;
    void SetUp() override {
        shown_start();
        player_record_wipe();
        game_in_progress = TRUE;
        player_dead = FALSE;
        resting = running = command_repeat = 0;
        player->py = player->px = 5;
        player->mhp = player->chp = 10;
        player->pspeed = 110;
        avoid_abort = TRUE;
        quit_hook = quit_by_throwing;
    }
    void TearDown() override {
        quit_hook = nullptr;
        avoid_abort = FALSE;
        resting = 0;
        game_in_progress = FALSE;
        player_record_wipe();
        shown_stop();
    }
    // The actions a long rest gives in the given number of game turns.
    int actions_in(int turns) {
        resting = 30000;
        for (int t = 0; t < turns; t++)
            process_player();
        return 30000 - resting;
    }
};

TEST_F(player_turn, actions_follow_speed) {
    struct speed_case {
        int speed;
        int actions_in_100_turns;
    } cases[] = {{110, 10}, {0, 1}, {120, 20}, {180, 49}, {199, 49}, {250, 49}, {-5, 1}};
    for (const speed_case& c : cases) {
        player->pspeed = s16(c.speed);
        player->energy = 0;
        EXPECT_EQ(actions_in(100), c.actions_in_100_turns) << "speed " << c.speed;
    }
}

TEST_F(player_turn, resting_until_done_stops_with_full_pools) {
    player->energy = 100;
    player->chp = 5;
    player->msp = player->csp = 3;
    resting = REST_UNTIL_DONE;
    process_player();
    EXPECT_EQ(resting, REST_UNTIL_DONE);
    EXPECT_TRUE(player->rested_flag);

    player->chp = player->mhp;
    player->energy = 100;
    test_keys::type_keys(session.backend, ","); // the command read once the rest is over
    process_player();
    EXPECT_EQ(resting, 0);
}

// Resting as needed goes on while a stat is drained for a time, and ends once the drain is gone.
TEST_F(player_turn, resting_as_needed_waits_for_drained_stats) {
    player->stat_cnt[A_CON] = 4;
    resting = REST_AS_NEEDED;
    player->energy = 100;
    process_player();
    EXPECT_EQ(resting, REST_AS_NEEDED);

    player->stat_cnt[A_CON] = 0;
    player->energy = 100;
    test_keys::type_keys(session.backend, ",");
    process_player();
    EXPECT_EQ(resting, 0);
}

// A waiting key cancels a counted rest on every 16th turn only; the rest-until modes are never polled.
TEST_F(player_turn, a_key_cancels_a_counted_rest_when_it_is_polled) {
    avoid_abort = FALSE;
    session.backend.type_text("x", true); // typed ahead, so a poll sees it
    struct poll_case {
        int rest;
        bool cancelled;
    } cases[] = {{17, false}, {REST_UNTIL_DONE, false}, {16, true}};
    for (const poll_case& c : cases) {
        shown_clear();
        resting = s16(c.rest);
        player->energy = 100;
        player->chp = 5;           // so the until-done rest goes on
        player->leaving = TRUE;    // and no action follows the check
        process_player();
        EXPECT_EQ(resting, c.cancelled ? 0 : c.rest);
        EXPECT_EQ(!shown().empty() && shown().back() == "Cancelled.", c.cancelled) << c.rest;
    }
}

TEST_F(player_turn, paralysis_spends_the_turn) {
    player->paralyzed = 3;
    player->energy = 100;
    process_player();
    EXPECT_EQ(player->energy, 10);
}

TEST_F(player_turn, a_full_pack_drops_its_overflow_first) {
    object_type& extra = player->inventory_real[INVEN_PACK];
    extra.k_idx = 1;
    extra.number = 3;
    player->paralyzed = 1; // the action itself reads no key
    player->energy = 100;
    process_player();
    std::vector<std::string> said = shown();
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[0], "Your pack overflows!");
    EXPECT_EQ(said[1].rfind("You drop ", 0), 0u) << said[1];
    EXPECT_EQ(said[1].substr(said[1].size() - 5), " (x).") << said[1];
    EXPECT_EQ(extra.k_idx, 0);
}

// Detection marks a monster shown; the repair sweeps take the show mark on the next action and the mark
// with the monster's visibility on the one after, then stop.
TEST_F(player_turn, detection_marks_wear_off_over_two_actions) {
    std::vector<monster_type> monsters(4);
    monster_type* saved_list = m_list;
    s16 saved_max = m_max;
    m_list = monsters.data();
    m_max = 3;
    monster_type& seen = monsters[1];
    seen.r_idx = 1;
    seen.mflag = MFLAG_MARK | MFLAG_SHOW | MFLAG_NICE;
    seen.ml = TRUE;
    monsters_shimmer = objects_shimmer = FALSE;
    monsters_need_repair = TRUE;
    player->paralyzed = 2;

    player->energy = 90;
    process_player();
    EXPECT_EQ(seen.mflag, u32(MFLAG_MARK));
    EXPECT_TRUE(seen.ml);
    EXPECT_TRUE(monsters_need_repair);

    player->energy = 90;
    process_player();
    EXPECT_EQ(seen.mflag, 0u);
    EXPECT_FALSE(seen.ml);
    EXPECT_FALSE(monsters_need_repair);

    m_list = saved_list;
    m_max = saved_max;
}

TEST_F(player_turn, wizard_mode_needs_a_yes_unless_the_game_is_unscored) {
    struct wizard_case {
        u16 noscore_before;
        s16 chp;
        const char* answer;
        bool allowed;
        u16 noscore_after;
    } cases[] = {
        {0, 10, "n", false, 0},
        {0, 10, "y", true, NOSCORE_WIZARD},
        {0, -1, "", true, 0},
        {NOSCORE_CHEAT_DEATH, 10, "", true, NOSCORE_CHEAT_DEATH},
    };
    for (const wizard_case& c : cases) {
        noscore = c.noscore_before;
        player->chp = c.chp;
        test_keys::type_each(session.backend, c.answer);
        EXPECT_EQ(verify_wizard_mode(), c.allowed) << c.answer << " " << c.chp;
        EXPECT_EQ(noscore, c.noscore_after);
    }
    noscore = 0;
}

TEST_F(player_turn, debug_commands_mark_the_game) {
    test_keys::type_each(session.backend, "y");
    EXPECT_TRUE(verify_debug_commands());
    EXPECT_EQ(noscore, NOSCORE_DEBUG);
    wizard = TRUE;
    noscore = 0;
    EXPECT_TRUE(verify_debug_commands()); // in wizard mode without a question
    EXPECT_EQ(noscore, 0);
    wizard = FALSE;
}

} // namespace
