// The eight terminal windows: built-in values, terminal flags, sizes, the action hook's answers and the
// cursor box over enlarged tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/term.h"
#include "platform/display.h"
#include "platform/term_windows.h"
#include "support/headless_session.h"

namespace {

// The expectations are written out per index, with window 0 as the exception: a longer key queue,
// a wider left border, its own position, and the one window shown at start.
TEST(TermWindows, eight_windows_with_their_built_in_values) {
    headless_session session;
    EXPECT_EQ(Term, term_windows[0]) << "the main terminal is current";
    const char* titles[] = {"VyreNal", "Mirror", "Recall", "Choice", "Term-4", "Term-5", "Term-6", "Term-7"};
    for (int i = 0; i < TERM_WINDOWS_MAX; i++) {
        SCOPED_TRACE(i);
        const window_record& w = window_records[i];
        term_type* t = term_windows[i];
        // The terminal is embedded in its window record, and front_data points back to that
        // record, so either can be reached from the other. A failure here stops the test before t
        // is used.
        ASSERT_EQ(t, &window_records[i].term);
        EXPECT_EQ(t->front_data, &window_records[i]);
        EXPECT_EQ(t->width, 80);
        EXPECT_EQ(t->height, 24);
        EXPECT_EQ(t->key_size, i == 0 ? 1024 : 16);
        EXPECT_TRUE(t->drawn_cursor);
        EXPECT_TRUE(t->high_pictures);
        EXPECT_EQ(t->blank_attr, 1);
        EXPECT_EQ(t->blank_char, ' ');
        EXPECT_STREQ(w.title, titles[i]);
        EXPECT_EQ(w.visible, i == 0);
        // The record's flag and the backend's state are checked separately; hidden windows must
        // still have been created.
        EXPECT_EQ(session.backend.visible(i), i == 0);
        EXPECT_TRUE(session.backend.created(i));
        EXPECT_EQ(w.border_left, i == 0 ? 2u : 1u);
        // Windows 1 to 7 step back toward the corner: window 1 stands at (180, 120), window 7 at
        // (0, 0).
        EXPECT_EQ(w.pos_x, i == 0 ? 210 : (7 - i) * 30);
        EXPECT_EQ(w.pos_y, i == 0 ? 140 : (7 - i) * 20);
        // Cells are 8 x 13 pixels with a border on both sides, so the main window is 80 * 8 + 2 *
        // 2 = 644 wide and the others 642.
        EXPECT_EQ(w.window_wid, static_cast<s32>(80 * 8 + 2 * w.border_left));
        EXPECT_EQ(w.window_hgt, static_cast<s32>(24 * 13 + 2 * w.border_top));
    }
}

TEST(TermWindows, fit_window_size_clamps_the_cells) {
    headless_session session;
    struct fit_case {
        int window;
        u32 cols, rows, fit_cols, fit_rows;
    };
    // Window 0 never goes below 80 x 24, while window 3 may shrink to a single cell; both stop at
    // 255 each way. Each dimension is clamped on its own: 40 x 300 in window 3 becomes 40 x 255.
    const fit_case cases[] = {
        {0, 40, 10, 80, 24},   {0, 300, 300, 255, 255}, {3, 0, 0, 1, 1},
        {3, 40, 300, 40, 255}, {3, 100, 30, 100, 30},
    };
    for (const fit_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window) + ": " + std::to_string(c.cols) + "x" + std::to_string(c.rows));
        window_record& w = window_records[c.window];
        w.cols = c.cols;
        w.rows = c.rows;
        // The sizes are clamped in place, so every case sets both fields again first.
        fit_window_size(&w);
        EXPECT_EQ(w.cols, c.fit_cols);
        EXPECT_EQ(w.rows, c.fit_rows);
    }
}

TEST(TermWindows, the_action_hook_answers_as_the_table_says) {
    headless_session session;
    // Needed by the waiting EVENT case: no key is queued, so the wait runs into the script's end
    // and must answer 1.
    session.backend.set_script_end(headless_script_end::fail);
    struct answer_case {
        const char* name;
        int request, value, result;
    };
    // A result of 1 does not single out unknown requests: SHAPE, FRESH and LEVEL answer it too.
    // EVENT depends on its value: 0 polls and succeeds with nothing queued, 1 waits.
    const answer_case cases[] = {
        {"EVENT polling", TERM_XTRA_EVENT, 0, 0},
        {"EVENT waiting with nothing to come", TERM_XTRA_EVENT, 1, 1},
        {"FLUSH", TERM_XTRA_FLUSH, 0, 0},
        {"CLEAR", TERM_XTRA_CLEAR, 0, 0},
        {"SHAPE", TERM_XTRA_SHAPE, 1, 1},
        {"FROSH", TERM_XTRA_FROSH, 3, 1},
        {"FRESH", TERM_XTRA_FRESH, 0, 1},
        {"NOISE", TERM_XTRA_NOISE, 0, 0},
        {"SOUND with no sounds", TERM_XTRA_SOUND, 5, 1},
        {"BORED", TERM_XTRA_BORED, 0, 0},
        {"REACT", TERM_XTRA_REACT, 0, 0},
        {"ALIVE", TERM_XTRA_ALIVE, 0, 1},
        {"LEVEL", TERM_XTRA_LEVEL, 1, 1},
        {"DELAY", TERM_XTRA_DELAY, 10, 0},
        {"GET_DELAY", TERM_XTRA_GET_DELAY, 0, 0},
        {"TITLE", TERM_XTRA_TITLE, 0, 0},
        {"unknown", 99, 0, 1},
    };
    for (const answer_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Term_xtra(c.request, c.value), c.result);
    }
}

TEST(TermWindows, the_cursor_box_covers_an_enlarged_tile) {
    headless_session session;
    term_type* t = term_windows[0];
    const char filler = static_cast<char>(TERM_TILE_FILLER);
    struct box_case {
        const char* name;
        bool bigtile, zoom;
        std::vector<std::pair<int, int>> fillers; // (x, y) of filler cells right of or below (10, 5)
        std::string expected;
    };
    // The box grows only when the big tile flag and the filler cells agree. With both flags on,
    // the tile is 2 * 2 = 4 cells wide and 2 tall, so its own cell and seven fillers cover columns
    // 10 to 13 of rows 5 and 6.
    const std::vector<box_case> cases = {
        {"plain cell", false, false, {}, "cursor 10 5"},
        {"big tile", true, false, {{11, 5}}, "cursor 10 5 2x1"},
        {"big tile without its filler", true, false, {}, "cursor 10 5"},
        {"zoomed big tile",
         true,
         true,
         {{11, 5}, {12, 5}, {13, 5}, {10, 6}, {11, 6}, {12, 6}, {13, 6}},
         "cursor 10 5 4x2"},
        {"zoom alone", false, true, {{11, 5}}, "cursor 10 5"},
    };
    for (const box_case& c : cases) {
        SCOPED_TRACE(c.name);
        use_bigtile = c.bigtile;
        use_zoom = c.zoom;
        zoom_factor = c.zoom ? 2 : 1;
        // Wipes the previous case's fillers; otherwise the case without its filler would still
        // find the one at (11, 5).
        Term_clear();
        Term_put_cell(10, 5, 0x81, 'T', 0, 0, 0, 0);
        for (auto [x, y] : c.fillers)
            Term_put_cell(x, y, TERM_TILE_FILLER, filler, 0, 0, 0, 0);
        Term_gotoxy(10, 5);
        Term_set_cursor(1);
        Term_refresh();
        std::vector<std::string> drawn = session.take_drawing();
        ASSERT_FALSE(drawn.empty());
        // The cursor must be the last thing drawn, or the cells would cover it.
        EXPECT_EQ(drawn.back(), c.expected);
        // Indexed row first: the tile's cell keeps its attribute under the cursor.
        EXPECT_EQ(t->shown->attrs[5][10], 0x81);
    }
}

} // namespace
