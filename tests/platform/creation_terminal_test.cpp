// Character creation in the real program at the narrowest terminal it plays in.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/tmux_terminal.h"

namespace {

std::string prompt_rows(const std::string& screen, int n) {
    std::stringstream lines(screen);
    std::string line, out;
    for (int i = 0; i < n && std::getline(lines, line); i++) {
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty()) out += (out.empty() ? "" : " ") + line;
    }
    return out;
}

// At 80 columns the specialty's prompt ran past the edge ("8/2/4/6 for up"); it goes on at the next line.
// The god a module's script adds is offered with the lines its script wrote. 'Q' at a menu ends the
// program as the frame says.
TEST(creation_terminal, a_long_prompt_is_whole_at_80_columns_and_Q_quits) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    tmux_terminal term;
    term.start();
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    term.keys("Space");
    ASSERT_TRUE(term.ask_new_savefile_name()) << term.screen();
    term.keys("H e r o Enter");
    ASSERT_TRUE(term.wait_for("Savefile does not exist")) << term.screen();
    term.keys("Escape");
    // A male Highland Human of the Fighters, whose one class is taken at once.
    const char* const answers[][2] = {{"Choose a sex", "b"},
                                      {"Choose a race (", "a"},
                                      {"Choose a race modifier", "b"},
                                      {"Choose a class type", "a"}};
    for (const auto& answer : answers) {
        ASSERT_TRUE(term.wait_for(answer[0])) << term.screen();
        term.keys(answer[1]);
    }
    ASSERT_TRUE(term.wait_for("Choose a class specialisation")) << term.screen();
    EXPECT_EQ(
        prompt_rows(term.screen(), 2),
        "Choose a class specialisation (a-b), * for random, = for options, 8/2/4/6 for up/down/left/right:")
        << term.screen();
    term.keys("a");
    ASSERT_TRUE(term.wait_for("Choose a god (a-g)")) << term.screen();
    EXPECT_NE(term.screen().find("Aule the Smith"), std::string::npos) << term.screen();
    // Down one row of four, then right twice: from "No God" to the seventh god.
    for (const char* move : {"2", "6", "6"})
        term.keys(move);
    EXPECT_TRUE(term.wait_for("The smith of the mountains, who loves all")) << term.screen();
    term.keys("Q");
    EXPECT_EQ(term.wait_status(), "0") << term.screen() << term.errors();
}

} // namespace
