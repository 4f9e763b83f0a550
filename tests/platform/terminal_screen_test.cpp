// The real program in a real terminal: a terminal made too small in play, and typing that is not
// ASCII.
#include <gtest/gtest.h>

#include <string>

#include "support/tmux_terminal.h"

namespace {

// Below 80 x 24 the game says what it needs instead of showing a cut-off screen, and is drawn whole
// again once the terminal is large enough (it was clipped without a word).
TEST(terminal_screen, a_terminal_made_too_small_in_play_says_the_size_it_needs) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    tmux_terminal term;
    term.start();
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    term.keys("Space");
    ASSERT_TRUE(term.create_character()) << term.screen();
    ASSERT_TRUE(term.wait_for("@")) << term.screen();

    term.resize(70, 20);
    ASSERT_TRUE(term.wait_for("at least 80 x 24 characters;")) << term.screen();
    std::string said = term.screen();
    EXPECT_EQ(said.find('@'), std::string::npos) << said;
    for (char& ch : said)
        if (ch == '\n') ch = ' ';
    EXPECT_NE(said.find("this one is 70 x 20."), std::string::npos) << said; // wrapped to the width

    term.resize(80, 24);
    ASSERT_TRUE(term.wait_until([&] {
        std::string s = term.screen();
        return s.find('@') != std::string::npos && s.find("AU ") != std::string::npos &&
               s.find("at least 80 x 24") == std::string::npos;
    })) << term.screen();
    term.save_and_quit();
    EXPECT_EQ(term.wait_status(), "0") << term.screen() << term.errors();
}

// A character the game has no key for is dropped alone: what is typed after it still arrives (the
// line editor's bell for it flushed everything typed after it). An accented letter is typed as the
// game's Latin-1 letter (a name "éxy" once lost its "é" without a word).
TEST(terminal_screen, typing_beyond_latin_1_drops_only_those_characters) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    tmux_terminal term;
    term.start();
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    term.keys("Space");
    ASSERT_TRUE(term.ask_new_savefile_name()) << term.screen();
    term.keys("-l 'éxy日zw€v'");
    EXPECT_TRUE(term.wait_for("this character: éxyzwv")) << term.screen();
}

} // namespace
