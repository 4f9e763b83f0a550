// The skills screen in whole headless games on the sample module: its help line and the class's own
// skills.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/colors.h"
#include "platform/headless.h"
#include "support/character_keys.h"
#include "support/game_session.h"

namespace {

std::string row_of(const std::string& screen, int row) {
    std::istringstream lines(screen);
    std::string line;
    for (int i = 0; i <= row && std::getline(lines, line); i++) {
    }
    return line;
}

// The sample's warriors see the weapon skills their class and specialty give them (the data hid them
// again at every recalculation), under a help line whose colour marks are drawn, not shown.
TEST(skills_screen, a_warrior_sees_its_weapon_skills_under_a_coloured_help_line) {
    struct specialty_case {
        char answer; // at the specialty question
        const char* name;
        const char* mastery;
    } cases[] = {
        {'a', "Swordsman", "Sword-mastery"},
        {'b', "Axeman", "Axe-mastery"},
    };
    for (const specialty_case& c : cases) {
        SCOPED_TRACE(c.name);
        game_session game;
        // The fifth answer of the sample's creation chooses the Warrior's specialty.
        game.creation_keys = character_keys::sample();
        game.creation_keys[4] = c.answer;
        game.closing_keys.clear();
        EXPECT_EQ(game.play("G"), HEADLESS_SCRIPT_END_MESSAGE);
        std::string screen = screen_text(game.session.backend);
        ASSERT_NE(screen.find("Skills Screen"), std::string::npos) << screen;
        EXPECT_EQ(row_of(screen, 1),
                  "Enter to develop a branch, up/down to move, right/left to modify, ? for help");
        EXPECT_EQ(row_of(screen, 2), "Skill points left: 0");
        EXPECT_EQ(game.session.backend.cell(0, 0, 1).attr, TERM_L_BLUE); // "Enter"
        EXPECT_EQ(game.session.backend.cell(0, 6, 1).attr, TERM_L_WHITE);
        EXPECT_NE(screen.find("- Weaponmastery"), std::string::npos) << screen;
        EXPECT_NE(screen.find(c.mastery), std::string::npos) << screen;
    }
}

} // namespace
