// The window-flags grid: its picture, the y/n/t keys on the flag words, the cursor's wrapping, and the
// windows cleared when the grid is left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/term.h"
#include "gamedata/options.h"
#include "interface/window_flags.h"
#include "interface/window_flags_menu.h"
#include "support/golden_picture.h"
#include "support/headless_session.h"
#include "support/key_script.h"

namespace {

// The key handler and the command both work on flag words, and the command edits the global
// window_flag array directly. That array outlives a test, so SetUp copies it aside and TearDown
// puts it back even when an expectation fails; the tests may then overwrite it freely.
struct window_flags_menu : testing::Test {
    headless_session session;
    u32 saved[WINDOW_FLAG_WINDOWS];
    void SetUp() override { std::copy(window_flag, window_flag + WINDOW_FLAG_WINDOWS, saved); }
    void TearDown() override { std::copy(saved, saved + WINDOW_FLAG_WINDOWS, window_flag); }
};

TEST_F(window_flags_menu, the_grid_with_the_cursor_on_window_2_flag_6) {
    std::fill(window_flag, window_flag + WINDOW_FLAG_WINDOWS, 0u);
    window_flag[1] = 0x41; // inventory and messages
    window_flag[3] = 0x100;
    // Two 6s move the cursor two windows right and six 2s move it six flags down, so drawing ends
    // with the cursor at window 2, flag 6. Escape ends the loop; without it the command would go
    // on asking for keys.
    test_keys::type_each(session.backend, "66222222{Escape}");
    do_cmd_window_flags();
    // The picture is of the last drawing, before the grid's screen was cleared on leaving.
    check_golden_in("subwindows", "window_flags_grid", screen_text(session.backend));
    // A grid cell lies at column 35 + 5 * window and row 5 + flag, so the cursor cell is column
    // 45, row 11. Its right-hand neighbour at column 50 must stay white, which shows that only the
    // cursor's own column is lit.
    EXPECT_EQ(session.backend.cell(0, 35 + 5 * 2, 5 + 6).attr, TERM_L_BLUE);
    EXPECT_EQ(session.backend.cell(0, 35 + 5 * 3, 5 + 6).attr, TERM_WHITE);
}

// Before and after words for one key at window x, flag y.
TEST_F(window_flags_menu, y_n_and_t_change_the_flag_words) {
    // The vectors hold one word per window, and flag y is bit 1 << y. In the first row, setting
    // flag 3 on window 2 turns 0x1 into 0x9. In the 't' row window 3 goes from 0x10041 to 0x10010:
    // bits 0 and 6 go, bit 4 comes, and bit 16 survives because it lies above the sixteen flags of
    // the grid.
    struct row {
        const char* what;
        char key;
        int x, y;
        std::vector<u32> before, after;
    } rows[] = {
        {"y sets the flag", 'y', 2, 3, {0, 0, 0x1, 0, 0, 0, 0, 0}, {0, 0, 0x9, 0, 0, 0, 0, 0}},
        {"Y never sets window 0", 'Y', 0, 3, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"n clears the flag", 'n', 1, 0, {0, 0x3, 0, 0, 0, 0, 0, 0}, {0, 0x2, 0, 0, 0, 0, 0, 0}},
        {"N may clear window 0", 'N', 0, 6, {0x40, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"t: window 3 alone shows flag 4, its other low flags go",
         't',
         3,
         4,
         {0, 0x10, 0x11, 0x10041, 0, 0, 0x10, 0x10},
         {0, 0, 0x1, 0x10010, 0, 0, 0, 0}},
        {"T on window 0 only clears", 'T', 0, 4, {0x10, 0x10, 0, 0, 0, 0, 0, 0x10}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.what);
        u32 words[WINDOW_FLAG_WINDOWS];
        std::copy(c.before.begin(), c.before.end(), words);
        int x = c.x, y = c.y;
        // TRUE means the menu stays open. These keys must also leave the cursor where it was,
        // hence the two checks on x and y.
        EXPECT_TRUE(window_flags_key(c.key, words, &x, &y));
        EXPECT_EQ(std::vector<u32>(words, words + WINDOW_FLAG_WINDOWS), c.after);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST_F(window_flags_menu, the_cursor_wraps_at_every_edge) {
    struct row {
        char key;
        int x, y, to_x, to_y;
    } rows[] = {
        {'4', 0, 0, 7, 0}, {'8', 0, 0, 0, 15}, {'6', 7, 15, 0, 15}, {'2', 7, 15, 7, 0}, {'7', 0, 0, 7, 15},
    };
    // There are eight windows and sixteen flags, so a step left from 0 lands on 7 and a step up
    // from 0 lands on 15. The diagonal key wraps both at once.
    u32 words[WINDOW_FLAG_WINDOWS] = {};
    for (const row& c : rows) {
        SCOPED_TRACE(std::string(1, c.key));
        int x = c.x, y = c.y;
        EXPECT_TRUE(window_flags_key(c.key, words, &x, &y));
        EXPECT_EQ(x, c.to_x);
        EXPECT_EQ(y, c.to_y);
    }
    // An unknown key beeps once yet keeps the menu open, while 27, the escape code, closes it. The
    // beep is counted from the earlier total, and ring_bell is forced on because a player's option
    // could silence it.
    int x = 0, y = 0, beeps = session.backend.beeps();
    byte saved_bell = ring_bell;
    ring_bell = TRUE;
    EXPECT_TRUE(window_flags_key('q', words, &x, &y));
    ring_bell = saved_bell;
    EXPECT_EQ(session.backend.beeps(), beeps + 1);
    EXPECT_FALSE(window_flags_key(27, words, &x, &y));
}

// Only the windows whose words changed are cleared on leaving.
TEST_F(window_flags_menu, leaving_clears_the_changed_windows) {
    std::fill(window_flag, window_flag + WINDOW_FLAG_WINDOWS, 0u);
    // Both windows start with the same text, but only window 1 is changed below. Window 2 is the
    // control that must keep its text.
    for (int w : {1, 2}) {
        Term_select(session.term(w));
        Term_putstr(0, 0, -1, TERM_WHITE, "old view");
        Term_refresh();
    }
    // Drawing goes to the selected terminal, so the main one has to be selected again before the
    // command runs. The last check demands that the command leaves it selected too.
    Term_select(session.term(0));
    test_keys::type_each(session.backend, "6y{Escape}");
    do_cmd_window_flags();
    EXPECT_EQ(window_flag[1], 1u);
    EXPECT_EQ(screen_text(session.backend, 1).find("old view"), std::string::npos);
    EXPECT_EQ(first_rows(screen_text(session.backend, 2), 1), "old view");
    EXPECT_EQ(Term, session.term(0));
}

} // namespace
