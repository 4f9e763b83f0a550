// The real program in a real terminal: a new character takes Wolves! at the sample town's Quest hall,
// clears the wolves' hut and reports back, and the hall then offers the next quest of its line. The
// debug commands move the character between the town's doors and clear the hut, so town folk on the
// road and the pack's teeth cannot turn the run into a different game.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/tmux_terminal.h"

namespace {

// Presses keys as a player does: one at a time, each "-more-" answered with Return, and the next key
// only once the screen has settled. Everything the top line said is kept.
struct quest_player {
    tmux_terminal& term;
    std::string said;

    void settle() {
        std::string last;
        for (int i = 0, same = 0; i < 400 && same < 3; i++) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            const std::string now = term.screen();
            const std::string top = now.substr(0, now.find('\n'));
            if (said.find(top) == std::string::npos) said += top + "\n";
            if (top.find("-more-") != std::string::npos) {
                term.keys("Enter");
                same = 0;
                last.clear();
                continue;
            }
            same = now == last ? same + 1 : 0;
            last = now;
        }
    }
    // A named tmux key ("Enter", "Escape", "C-a", a letter or digit); type sends anything else.
    void press(const std::string& key) {
        term.keys(key);
        settle();
    }
    void type(const std::string& text) {
        term.keys("-l '" + text + "'");
        settle();
    }
    // A debug command (the first one asks to be sure).
    void debug(const std::string& key) {
        press("C-a");
        if (term.screen().find("Are you sure") != std::string::npos) press("y");
        type(key);
    }
    // The debug command's script prompt runs one line of the module's script.
    void script(const std::string& line) {
        debug(">");
        type(line);
        press("Enter");
    }
    // The debug teleport lands beside a grid someone stands on: the folk around it are sent away
    // first, so the player lands north-west of the Quest hall's door, then steps in.
    void into_the_quest_hall() {
        script("teleport_player_to(50, 104)");
        debug("z");
        script("teleport_player_to(50, 104)");
        press("3");
    }
};

TEST(quest_hall_terminal, wolves_are_taken_at_the_hall_cleared_and_reported) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    tmux_terminal term;
    term.start();
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    term.keys("Space");
    ASSERT_TRUE(term.create_character()) << term.screen();
    ASSERT_TRUE(term.wait_for("@")) << term.screen();
    quest_player me{term, ""};

    me.into_the_quest_hall();
    ASSERT_NE(term.screen().find("Quest hall"), std::string::npos) << term.screen();
    me.press("q");
    EXPECT_NE(term.screen().find("Wolves!"), std::string::npos) << term.screen();
    EXPECT_NE(term.screen().find("There are wolves pestering my people!"), std::string::npos) << term.screen();
    me.press("Escape");

    // The hut's entrance on the town's southern edge; inside, every wolf in view killed at once.
    me.script("teleport_player_to(57, 94)");
    me.type(">");
    me.script("dispel_monsters(500)");
    EXPECT_NE(me.said.find("Lothlorien is safer now."), std::string::npos) << me.said;
    me.type("<");

    me.into_the_quest_hall();
    me.press("q");
    EXPECT_NE(term.screen().find("Thank you for killing the pack of wolves!"), std::string::npos)
        << term.screen();
    // Reporting sends the player out of the hall; asked again, it offers the line's next quest.
    me.press("Escape");
    me.into_the_quest_hall();
    me.press("q");
    EXPECT_NE(term.screen().find("Spiders of Mirkwood"), std::string::npos) << term.screen();
    me.press("Escape");
    term.save_and_quit();
    EXPECT_EQ(term.wait_status(), "0") << term.errors();
}

} // namespace
