// The locate command: its prompt on the standard terminal and on others, the panel moving sector by
// sector from a key script, and a terminal too small for a sector.
#include <gtest/gtest.h>

#include <string>

#include "foundation/term.h"
#include "interface/map_panel.h"
#include "objects/commands.h"
#include "objects/locate.h"
#include "player/player_type.h"
#include "support/cave_fixture.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/quit_catcher.h"

namespace {

// Feeds scripted keys to the locate command on a headless terminal and compares the top line of
// the screen with the expected prompt. The fixture puts the player at 5,5 with the panel at the
// origin, and prompt_after runs the command until the script is used up. Tests that call
// locate_prompt directly need no session, since they pass the panel, the player's panel and the
// terminal size as arguments.
struct Locate : testing::Test {
    headless_session session;
    cave_fixture cave;
    void SetUp() override {
        input_state_reset();
        player->py = 5;
        player->px = 5;
        panel_row_min = panel_col_min = 0;
        update_panel_bounds();
    }
    void TearDown() override {
        // One test enlarges the terminal, so the standard size is put back for whatever runs next.
        Term_set_size(80, 24);
        input_state_reset();
    }
    // The top line while locate waits for the key after these.
    std::string prompt_after(const std::string& keys) {
        session.backend.clear_script();
        // Running out of keys raises quit_called out of the waiting command, which leaves its last
        // prompt on the screen to be read.
        session.backend.set_script_end(headless_script_end::quit);
        test_keys::type_each(session.backend, keys);
        quit_catcher catcher;
        try {
            do_cmd_locate();
        } catch (const quit_called&) {
        }
        std::string screen = screen_text(session.backend);
        return screen.substr(0, screen.find('\n'));
    }
};

} // namespace

TEST(LocatePrompt, ShortOnTheStandardTerminalWithOffsetsElsewhere) {
    // The expected numbers follow from the sector size: 11 by 33 grids on the 24 by 80 terminal,
    // so row 22 is sector 2, and 14 by 43 on the 30 by 100 one, where row 20 is sector 1 with 6
    // left over and column 50 is sector 1 with 7 left over.
    struct {
        const char* name;
        int row, col, row0, col0, rows, cols;
        const char* prompt;
    } cases[] = {
        {"start", 0, 0, 0, 0, 24, 80, "Map sector [0,0], which is your sector. Direction?"},
        {"east", 0, 33, 0, 0, 24, 80, "Map sector [0,1], which is East of your sector. Direction?"},
        {"south west", 22, 0, 0, 33, 24, 80,
         "Map sector [2,0], which is South West of your sector. Direction?"},
        {"north", 0, 33, 11, 33, 24, 80, "Map sector [0,1], which is North of your sector. Direction?"},
        {"larger", 14, 43, 0, 0, 30, 100,
         "Map sector [1(00),1(00)], which is South East of your sector. Direction?"},
        {"larger mid-sector", 20, 50, 0, 0, 30, 100,
         "Map sector [1(06),1(07)], which is South East of your sector. Direction?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(locate_prompt(c.row, c.col, c.row0, c.col0, c.rows, c.cols), c.prompt);
    }
}

// A terminal with no room for a map once divided by zero for the sector numbers.
TEST(LocatePrompt, TinyTerminalHasSectorsOfOneGrid) {
    // With sectors of one grid the sector number is the row or column itself and the offset is 00.
    EXPECT_EQ(locate_prompt(3, 4, 3, 4, 2, 14), "Map sector [3(00),4(00)], which is your sector. Direction?");
    EXPECT_EQ(locate_prompt(3, 4, 0, 0, 1, 1),
              "Map sector [3(00),4(00)], which is South East of your sector. Direction?");
}

TEST_F(Locate, KeysMoveThePanelAndEscapeBringsItBack) {
    struct {
        const char* keys;
        const char* prompt;
    } cases[] = {
        {"", "Map sector [0,0], which is your sector. Direction?"},
        {"6", "Map sector [0,1], which is East of your sector. Direction?"},
        {"62", "Map sector [1,1], which is South East of your sector. Direction?"},
        {"624", "Map sector [1,0], which is South of your sector. Direction?"},
        {"6x4", "Map sector [0,0], which is your sector. Direction?"}, // x: no direction, the bell
        {"4", "Map sector [0,0], which is your sector. Direction?"},   // already at the west edge
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // A run that ends by quitting never reaches the command's own return to the player, so
        // each script has to start from the origin again.
        panel_row_min = panel_col_min = 0;
        update_panel_bounds();
        EXPECT_EQ(prompt_after(c.keys), c.prompt);
    }
    // Here Escape must end the command; reading any key after it counts as a failure.
    session.backend.set_script_end(headless_script_end::fail);
    test_keys::type_each(session.backend, "66{Escape}");
    do_cmd_locate();
    EXPECT_EQ(panel_col_min, 0); // back where the player is
    EXPECT_EQ(panel_row_min, 0);
}

TEST_F(Locate, LargerTerminalShowsTheOffsetsWithinTheSector) {
    // Term_set_size takes columns first, while locate_prompt takes rows first. The panel bounds
    // depend on the size and are worked out again after it changes.
    Term_set_size(100, 30);
    panel_row_min = panel_col_min = 0;
    update_panel_bounds();
    EXPECT_EQ(prompt_after("3"), "Map sector [1(00),1(00)], which is South East of your sector. Direction?");
}
