// The start-up note: row 23 cleared and the text at column 20.
#include <gtest/gtest.h>

#include "gamedata/init_note.h"
#include "support/headless_session.h"

// Draws a longer note over row 23 first, then checks the screen text and one cell after the new
// note.
TEST(init_note, replaces_row_23_with_the_text_at_column_20) {
    headless_session session;
    // These 61 characters outrun the new note, which ends before column 55, so leftovers would
    // show on both sides of it.
    Term_putstr(0, 23, -1, 1, "an older and much longer note that reaches past column twenty");
    show_init_note("[Initialising arrays... (features)]");
    std::string screen = screen_text(session.backend);
    size_t last_line = screen.rfind('\n');
    ASSERT_NE(last_line, std::string::npos);
    EXPECT_EQ(screen.substr(last_line + 1), std::string(20, ' ') + "[Initialising arrays... (features)]");
    byte a;
    char c;
    ASSERT_EQ(Term_peek_cell(20, 23, &a, &c), 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, '[');
}
