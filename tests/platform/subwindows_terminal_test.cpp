// The real program at 200 x 50: the player gives window 1 the messages through the window-flags grid,
// sees them beside the map, and the layout follows the terminal's new size; a terminal too small for
// the window is named with the size it needs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/tmux_terminal.h"

namespace {

std::vector<std::string> screen_lines(const std::string& screen) {
    std::vector<std::string> lines;
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The row of the screen below the top line where the text stands, -1 when none.
int row_below_top(const std::string& screen, const std::string& text) {
    std::vector<std::string> lines = screen_lines(screen);
    for (size_t y = 1; y < lines.size(); y++)
        if (lines[y].find(text) != std::string::npos) return int(y);
    return -1;
}

TEST(subwindows_terminal, messages_beside_the_map_follow_a_resize) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    tmux_terminal term;
    term.start_with("", 200, 50);
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    term.keys("Space");
    ASSERT_TRUE(term.create_character()) << term.screen();
    ASSERT_TRUE(term.wait_for("AU ")) << term.screen();

    term.keys("=");
    ASSERT_TRUE(term.wait_for("(W) Window Flags")) << term.screen();
    term.keys("w");
    ASSERT_TRUE(term.wait_for("Window Flags (<dir>, t, y, n, ESC)")) << term.screen();
    // Window 1 (Mirror), flag 6 (messages).
    for (const char* k : {"6", "2", "2", "2", "2", "2", "2", "y", "Escape", "Escape"}) {
        term.keys(k);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(term.wait_until([&] { return term.screen().find("Vyre options") == std::string::npos; }))
        << term.screen();
    term.keys("V");
    // The newest message on the window's bottom row (row 23), right of the 119-column map.
    ASSERT_TRUE(term.wait_until([&] { return row_below_top(term.screen(), "You are playing") == 23; }))
        << term.screen();
    // The rule between the map and the window stands just left of the message.
    std::string line = screen_lines(term.screen())[23];
    EXPECT_NE(line.find("\u2502You are playing"), std::string::npos) << line;
    EXPECT_NE(screen_lines(term.screen())[0].find("You are playing"), std::string::npos);

    // At 160 columns the column is 79 wide and the map keeps 80; at 90 x 28 the window has no room.
    term.resize(160, 50);
    ASSERT_TRUE(term.wait_until([&] { return row_below_top(term.screen(), "You are playing") == 23; }))
        << term.screen();
    term.resize(90, 28);
    ASSERT_TRUE(term.wait_until([&] {
        std::string s = term.screen();
        return row_below_top(s, "You are playing") == -1 && s.find("AU ") != std::string::npos;
    })) << term.screen();
    // Leaving the grid names the window without room, and the size it needs.
    term.keys("=");
    ASSERT_TRUE(term.wait_for("(W) Window Flags")) << term.screen();
    term.keys("w");
    ASSERT_TRUE(term.wait_for("Window Flags (<dir>, t, y, n, ESC)")) << term.screen();
    // The message waits at -more- over the grid; the messages window shows it for good once the
    // terminal has room again.
    term.keys("Escape");
    ASSERT_TRUE(term.wait_for("-more-")) << term.screen();
    term.keys("Escape");
    ASSERT_TRUE(term.wait_for("(W) Window Flags")) << term.screen();
    term.keys("Escape");
    ASSERT_TRUE(term.wait_until([&] { return term.screen().find("Vyre options") == std::string::npos; }))
        << term.screen();
    term.resize(200, 50);
    const char* said = "The window 'Mirror' has no room: the terminal needs 90 x 30 cells to show it.";
    ASSERT_TRUE(term.wait_until([&] { return row_below_top(term.screen(), said) == 23; })) << term.screen();
    term.save_and_quit();
    EXPECT_EQ(term.wait_status(), "0") << term.screen() << term.errors();
}

} // namespace
