// A new character made in the savefile of one that has ended: whole headless games on the sample
// module, the first ending the character, the second choosing its savefile in the chooser.
#include <gtest/gtest.h>

#include <string>

#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "game/bounties.h"
#include "game/game_state.h"
#include "game/savefile.h"
#include "interface/total_points.h"
#include "player/player_type.h"
#include "support/character_keys.h"
#include "support/game_session.h"

namespace {

bool said(const std::string& text) {
    for (int age = 0; age < message_count(); age++)
        if (std::string(message_text_at(age)).find(text) != std::string::npos) return true;
    return false;
}

// The first character has won and sold a thousand corpses by the time the game starts.
bool crown_the_character(const char*) {
    total_winner = WINNER_NORMAL;
    has_won = TRUE;
    bounty_count = 1000;
    return false;
}

const char* const debug_warning = "The debug commands are for debugging and experimenting.";

// The new character inherited the last one's crown, its debug mark (so ^A no longer warned and its
// death would be refused from the Hall of Fame) and its bounties, which its score counted.
TEST(savefile_rebirth_game, a_new_character_in_an_ended_savefile_starts_clean) {
    game_session game;
    add_hook(HOOK_GAME_START, crown_the_character, "test crown");
    game.closing_keys = "{Escape}{Escape}{Escape}{Escape}";
    game.play("{Ctrl+a}y{Escape}Qy");
    del_hook(HOOK_GAME_START, crown_the_character);
    ASSERT_TRUE(player_dead) << "the winner retired";
    ASSERT_NE(noscore, 0) << "the first character used the debug commands";
    ASSERT_TRUE(said(debug_warning));

    // The new character is made in the same savefile (n declines the quick start that offers
    // the last character again), then asks for the debug commands and says no to
    // the warning: had the mark been kept there would be no warning, and the no would not keep it clean.
    EXPECT_EQ(game.play_loaded("n" + character_keys::sample() + "{Ctrl+a}n"), "")
        << screen_text(game.session.backend);
    EXPECT_EQ(player->lev, 1);
    EXPECT_EQ(total_winner, 0) << "the sidebar shows ***WINNER***";
    EXPECT_FALSE(has_won);
    EXPECT_EQ(noscore, 0) << "^A went straight to the debug commands, and its death would not be scored";
    EXPECT_EQ(bounty_count, 0U);
    EXPECT_LT(compute_total_points(), 10000) << "the score holds the last character's";
}

} // namespace
