// The real program in tmux: the debug key, its confirmation, an object from the kind menu lying at
// the character's feet, and the character picking it up.
#include <gtest/gtest.h>

#include <string>

#include "support/tmux_terminal.h"

namespace {

TEST(debug_terminal, a_sword_from_the_kind_menu_lies_at_the_feet_and_is_picked_up) {
    ASSERT_TRUE(tmux_installed()) << "scripts/setup.sh installs tmux";
    tmux_terminal term;
    term.start();
    ASSERT_TRUE(term.wait_for("[Press any key to proceed]")) << term.screen();
    term.keys("Space");
    ASSERT_TRUE(term.create_character()) << term.screen();
    ASSERT_TRUE(term.wait_for("@")) << term.screen();
    term.keys("C-a");
    // The two warnings each wait at "-more-" before the question.
    for (const char* warning : {"experimenting. -more-", "debug commands. -more-"}) {
        ASSERT_TRUE(term.wait_for(warning)) << term.screen();
        term.keys("Space");
    }
    ASSERT_TRUE(term.wait_for("Are you sure you want to use debug commands?")) << term.screen();
    term.keys("y");
    ASSERT_TRUE(term.wait_for("Debug Command:")) << term.screen();
    term.keys("c");
    ASSERT_TRUE(term.wait_for("Get what type of object?")) << term.screen();
    term.keys("a");
    ASSERT_TRUE(term.wait_for("What Kind of Sword?")) << term.screen();
    term.keys("a");
    ASSERT_TRUE(term.wait_for("Allocated.")) << term.screen();
    term.keys("g");
    ASSERT_TRUE(term.wait_for("You have a Dagger")) << term.screen();
    term.save_and_quit();
    EXPECT_EQ(term.wait_status(), "0") << term.screen() << term.errors();
}

} // namespace
