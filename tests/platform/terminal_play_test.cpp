// The real program in a real terminal: tmux on a private server runs it on a copy of the sample module
// and reads its screen as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/tmux_terminal.h"

namespace {

// The screen row showing the player, -1 when there is none.
int player_row(const std::string& screen) {
    size_t at = screen.find('@');
    if (at == std::string::npos) return -1;
    int row = 0;
    for (size_t i = 0; i < at; i++)
        row += screen[i] == '\n';
    return row;
}


TEST(terminal_play, news_start_up_first_key_and_a_clean_end) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    tmux_terminal term;
    term.start();
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    std::string screen = term.screen();
    EXPECT_NE(screen.find("A turn-based dungeon game engine"), std::string::npos) << screen;
    EXPECT_EQ(term.query("#{alternate_on}"), "1");
    for (const char* cache : {"f_info.raw", "k_info.raw", "r_info.raw", "p_info.raw", "wf_info.raw"})
        EXPECT_TRUE(std::filesystem::exists(term.lib.file(std::string("data/") + cache))) << cache;

    // A larger terminal: the screen is drawn again at the new size.
    term.resize(100, 30);
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    EXPECT_EQ(term.query("#{pane_width}x#{pane_height}"), "100x30");

    term.keys("Space");
    ASSERT_TRUE(term.create_character()) << term.screen();
    ASSERT_TRUE(term.wait_for("@")) << term.screen();
    int row = player_row(term.screen());
    term.keys("2"); // a step south
    ASSERT_TRUE(term.wait_until([&] { return player_row(term.screen()) == row + 1; })) << term.screen();
    term.save_and_quit();
    EXPECT_EQ(term.wait_status(), "0") << term.screen() << term.errors();
    EXPECT_EQ(term.query("#{alternate_on}"), "0"); // the terminal is given back
}

TEST(terminal_play, a_signal_gives_the_terminal_back) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    tmux_terminal term;
    term.start();
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    run_shell("kill -TERM " + term.program_pid());
    EXPECT_EQ(term.wait_status(), "143") << term.screen(); // ended by the signal itself
    EXPECT_EQ(term.query("#{alternate_on}"), "0");
}

TEST(terminal_play, a_fatal_start_up_ends_with_its_message_and_a_failure_status) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    tmux_terminal term;
    term.lib.remove("edit/misc.txt");
    term.start();
    EXPECT_EQ(term.wait_status(), "255") << term.screen();
    EXPECT_EQ(term.query("#{alternate_on}"), "0");
    EXPECT_NE(term.errors().find("Cannot initialise misc. values"), std::string::npos) << term.errors();
}

// A terminal the main screen cannot be shown in is refused at once, saying which and what is needed.
TEST(terminal_play, terminals_that_cannot_show_the_game_are_refused) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    struct refused_case {
        const char* what;
        const char* env;
        int cols, rows;
        const char* message;
    } cases[] = {
        {"too narrow", "", 79, 24, "at least 80 x 24 characters; this one is 79 x 24."},
        {"too short", "", 100, 20, "at least 80 x 24 characters; this one is 100 x 20."},
        {"no cursor addressing", "TERM=dumb", 80, 24, "needs a terminal that can move its cursor; 'dumb' cannot"},
        {"unknown type", "TERM=no-such-terminal", 80, 24, "does not know the terminal type 'no-such-terminal'"},
        {"no type", "-u TERM", 80, 24, "TERM is not set"},
    };
    for (const refused_case& c : cases) {
        SCOPED_TRACE(c.what);
        tmux_terminal term;
        term.start_with(c.env, c.cols, c.rows);
        EXPECT_EQ(term.wait_status(), "255") << term.screen();
        EXPECT_NE(term.errors().find(c.message), std::string::npos) << term.errors();
        EXPECT_EQ(term.query("#{alternate_on}"), "0");
    }
}

// A start-up that never ends (a module script in an endless loop) is left with Ctrl-C, the terminal
// given back.
TEST(terminal_play, ctrl_c_ends_a_start_up_that_hangs) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    tmux_terminal term;
    term.lib.write("core/auto.lua", "while true do end\n");
    term.start();
    ASSERT_TRUE(term.wait_for("[Initialising user pref files...]")) << term.screen();
    term.keys("C-c");
    EXPECT_EQ(term.wait_status(), "130") << term.screen(); // ended by the interrupt itself
    EXPECT_EQ(term.query("#{alternate_on}"), "0");
}

// Once the start-up is over Ctrl-C is a key of the game, as every other.
TEST(terminal_play, after_the_start_up_ctrl_c_is_a_key) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    tmux_terminal term;
    term.start();
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    term.keys("C-c");
    ASSERT_TRUE(term.create_character()) << term.screen(); // the key went on into the game
    ASSERT_TRUE(term.wait_for("@")) << term.screen();
    term.save_and_quit();
    EXPECT_EQ(term.wait_status(), "0") << term.screen() << term.errors();
}

} // namespace
