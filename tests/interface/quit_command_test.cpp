// Quitting asks twice for a character that never cheated; a winner is only asked to retire.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/game_end_state.h"
#include "game/game_state.h"
#include "interface/quit_command.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"

namespace {

struct quit_command : testing::Test {
    headless_session session;
    void SetUp() override {
        shown_start();
        player_record_wipe();
        player_dead = false;
        died_from[0] = 0;
        noscore = 0;
        total_winner = 0;
    }
    void TearDown() override {
        player_dead = false;
        total_winner = 0;
        game_in_progress = false;
        shown_stop();
    }
};

TEST_F(quit_command, answers_table) {
    struct row { const char* keys; u16 noscore; s16 winner; bool quits; };
    const row rows[] = {
        {"y@", 0, 0, true},  // confirmed with '@'
        {"yx", 0, 0, false}, // any other key cancels
        {"n", 0, 0, false},
        {"y", 0x0100, 0, true}, // a cheater is not asked for '@'
        {"y", 0, 1, true},      // a winner retires
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.keys);
        player_dead = false;
        player->leaving = FALSE;
        died_from[0] = 0;
        noscore = r.noscore;
        total_winner = r.winner;
        game_in_progress = TRUE;
        test_keys::type_each(session.backend, r.keys);
        do_cmd_suicide();
        EXPECT_EQ(player_dead, r.quits);
        EXPECT_EQ(game_in_progress == FALSE, r.quits) << "the game loop stops";
        EXPECT_EQ(player->leaving != 0, r.quits);
        EXPECT_EQ(std::string(died_from), r.quits ? "Quitting" : "");
    }
}

} // namespace
