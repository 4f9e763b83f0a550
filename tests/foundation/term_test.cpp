// The virtual terminal: drawing results at the edges, dirty bookkeeping, whole screens, resizing,
// selection, and the operations' behaviour with no current terminal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/term.h"
#include "support/headless_session.h"
#include "platform/display.h"

namespace {

// The dirty region as text: "none", or "top-bottom" followed by each dirty row as "y:left-right".
std::string dirty_of(const term_type* t) {
    // An inverted range, top greater than bottom, is how the terminal marks an empty region.
    if (t->dirty_top > t->dirty_bottom) return "none";
    std::string out = std::to_string(t->dirty_top) + "-" + std::to_string(t->dirty_bottom);
    // Scans the whole height, not just top to bottom, so a row marked outside the band shows up in
    // the text and fails the comparison. A row whose left exceeds its right has nothing pending
    // and is left out.
    for (int y = 0; y < t->height; y++)
        if (t->dirty_left[y] <= t->dirty_right[y])
            out += " " + std::to_string(y) + ":" + std::to_string(t->dirty_left[y]) + "-" +
                   std::to_string(t->dirty_right[y]);
    return out;
}

// Screen arrays are indexed row first, then column. Nothing checks the range here, so x + n must
// stay within the screen's width.
std::string row_chars(const term_screen_type* s, int y, int x, int n) {
    return std::string(&s->chars[y][x], n);
}

// Gives each test its own session with terminal 0 at 80 by 24, blank, with no dirty cells and an
// empty call record.
class TermTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t = session.term(0);
        Term_clear();
        Term_refresh(); // the first refresh sends everything; tests start from a clean region
        // Discards the calls recorded by the clear and refresh above, so what a test takes later
        // was caused by that test alone.
        session.take_calls();
    }
    headless_session session;
    term_type* t = nullptr;
};

TEST_F(TermTest, put_and_cursor_results_at_the_edges) {
    // One operation run with the cursor at column 10. The result is its return value, and the last
    // two fields are the column and the unusable flag that Term_query_pos gives afterwards.
    struct edge_case {
        const char* name;
        std::function<int()> op;
        int result;
        int cursor_x;
        int unusable;
    };
    // A write that runs up to the right edge returns how many characters it stored: from column
    // 75, only 5 of 10 fit (75 to 79), and the cursor is left at 80, unusable. A write ending
    // inside the row returns 0. A position off the screen gives -1 and character 0 gives -2, both
    // leaving the cursor at column 10.
    const std::vector<edge_case> cases = {
        {"putstr cut at the right edge", [] { return Term_putstr(75, 0, -1, 1, "0123456789"); }, 5, 80, 1},
        {"putstr reaching the edge exactly", [] { return Term_putstr(78, 0, -1, 1, "ab"); }, 2, 80, 1},
        {"putstr limited by n", [] { return Term_putstr(0, 0, 3, 1, "abcdef"); }, 0, 3, 0},
        {"putstr outside", [] { return Term_putstr(80, 0, -1, 1, "a"); }, -1, 10, 0},
        {"add_char at the last column",
         [] {
             Term_gotoxy(79, 0);
             return Term_add_char(1, 'z');
         },
         1, 80, 1},
        {"add_char after the edge",
         [] {
             // The overlong string leaves the cursor past the edge; appending is then refused with
             // -1 instead of wrapping to the next row.
             Term_putstr(75, 0, -1, 1, "0123456789");
             return Term_add_char(1, 'q');
         },
         -1, 80, 1},
        {"add_text after the edge",
         [] {
             Term_putstr(79, 0, -1, 1, "ab");
             return Term_add_text(-1, 1, "c");
         },
         -1, 80, 1},
        {"add_char of character 0", [] { return Term_add_char(1, 0); }, -2, 10, 0},
        {"gotoxy one column past the edge", [] { return Term_gotoxy(80, 0); }, -1, 10, 0},
        {"gotoxy below the last row", [] { return Term_gotoxy(0, 24); }, -1, 10, 0},
        {"gotoxy negative", [] { return Term_gotoxy(-1, 0); }, -1, 10, 0},
        {"plot_char does not move the cursor", [] { return Term_plot_char(50, 5, 1, 'p'); }, 0, 10, 0},
        {"plot_char of character 0", [] { return Term_plot_char(50, 5, 1, 0); }, -2, 10, 0},
        {"plot_char outside", [] { return Term_plot_char(0, 24, 1, 'p'); }, -1, 10, 0},
        {"putch outside", [] { return Term_putch(0, -1, 1, 'p'); }, -1, 10, 0},
        {"putch at the last column", [] { return Term_putch(79, 3, 1, 'p'); }, 1, 80, 1},
        {"erase_run outside", [] { return Term_erase_run(80, 0, 5); }, -1, 10, 0},
    };
    for (const edge_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one terminal, so the clear and the move together undo a cursor an
        // earlier case left unusable. Column 10 is then what a refused operation must preserve.
        Term_clear();
        Term_gotoxy(10, 2);
        EXPECT_EQ(c.op(), c.result);
        int x, y;
        // The return value carries the unusable flag, while x is filled in even when the flag is
        // set, which is why 80 can be read back.
        EXPECT_EQ(Term_query_pos(&x, &y), c.unusable);
        EXPECT_EQ(x, c.cursor_x);
    }
}

TEST_F(TermTest, text_is_stored_as_cut) {
    EXPECT_EQ(Term_putstr(75, 0, -1, 4, "0123456789"), 5);
    EXPECT_EQ(row_chars(t->current, 0, 75, 5), "01234");
    byte a;
    char c;
    // Column 79 holds the fifth stored character, '4', whose attribute is the number 4; one column
    // further is off the screen and gives -1.
    EXPECT_EQ(Term_peek_cell(79, 0, &a, &c), 0);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(c, '4');
    EXPECT_EQ(Term_peek_cell(80, 0, &a, &c), -1);
}

TEST_F(TermTest, set_cursor_reports_an_unchanged_visibility) {
    int v;
    // Reads the starting visibility instead of assuming it, so the test holds for either initial
    // state. Setting the same value gives 1, and flipping it gives 0.
    Term_query_cursor(&v);
    EXPECT_EQ(Term_set_cursor(v), 1);
    EXPECT_EQ(Term_set_cursor(!v), 0);
    Term_query_cursor(&v);
    EXPECT_EQ(Term_set_cursor(v), 1);
}

TEST_F(TermTest, only_real_changes_widen_the_dirty_region) {
    // Three cells from column 5 cover 5 to 7 in row 3. The refresh that follows empties the
    // region, so each later check sees only the changes made after it.
    Term_put_run(5, 3, 3, 2, "abc");
    EXPECT_EQ(dirty_of(t), "3-3 3:5-7");
    Term_refresh();
    Term_put_run(5, 3, 3, 2, "abc");
    EXPECT_EQ(dirty_of(t), "none") << "the same run again changes nothing";
    // Cells are compared one by one: 'a' and 'b' already stand at 5 and 6, so only column 7
    // becomes dirty.
    Term_put_run(5, 3, 3, 2, "abX");
    EXPECT_EQ(dirty_of(t), "3-3 3:7-7") << "only the differing cell";
    Term_refresh();

    // Writes what the run left there, with the other layers at 0; staying clean shows that a run
    // leaves those layers at 0.
    Term_put_cell(5, 3, 2, 'a', 0, 0, 0, 0);
    EXPECT_EQ(dirty_of(t), "none");
    Term_put_cell(5, 3, 2, 'a', 7, 'x', 0, 0);
    EXPECT_EQ(dirty_of(t), "3-3 3:5-5") << "a terrain change is a change";
    Term_refresh();
    // The character and attribute already match, so the cell is dirty only because the run resets
    // the terrain stored just before.
    Term_put_run(5, 3, 1, 2, "a");
    EXPECT_EQ(dirty_of(t), "3-3 3:5-5") << "the run clears the terrain layer";
}

TEST_F(TermTest, dirty_region_spans_rows_and_columns) {
    Term_plot_char(40, 2, 1, 'a');
    Term_plot_char(3, 9, 1, 'b');
    Term_plot_char(60, 9, 1, 'c');
    // Each row keeps a single span: columns 3 and 60 of row 9 merge into 3-60, including the
    // untouched cells between. Rows 3 to 8 lie inside the band but have no span of their own.
    EXPECT_EQ(dirty_of(t), "2-9 2:40-40 9:3-60");
}

TEST_F(TermTest, erase_run_takes_the_left_half_of_an_enlarged_tile) {
    // An enlarged tile takes two cells, the real one at column 10 and a filler at 11. Erasing only
    // the filler would leave half a tile behind, so the erase has to reach one column to the left.
    Term_put_cell(10, 4, 0x81, 'T', 0, 0, 0, 0);
    Term_put_cell(11, 4, TERM_TILE_FILLER, static_cast<char>(TERM_TILE_FILLER), 0, 0, 0, 0);
    Term_refresh();
    EXPECT_EQ(Term_erase_run(11, 4, 3), 0);
    // The run asked for columns 11 to 13, but 12 and 13 were already blank, so only the two halves
    // of the tile are dirty.
    EXPECT_EQ(dirty_of(t), "4-4 4:10-11");
    byte a;
    char c;
    Term_peek_cell(10, 4, &a, &c);
    EXPECT_EQ(a, t->blank_attr);
    EXPECT_EQ(c, t->blank_char);
    int x, y;
    Term_query_pos(&x, &y);
    // The cursor goes to the column that was asked for, not to the widened start at 10.
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 4);
}

TEST_F(TermTest, erase_run_is_cut_at_the_row_end_and_dirties_nothing_blank) {
    Term_putstr(70, 1, -1, 1, "abcdefghij");
    Term_refresh();
    // A length of 255 from column 75 is cut to the five cells left in the row, 75 to 79. Repeating
    // it finds them blank and marks nothing.
    EXPECT_EQ(Term_erase_run(75, 1, 255), 0);
    EXPECT_EQ(dirty_of(t), "1-1 1:75-79");
    Term_refresh();
    EXPECT_EQ(Term_erase_run(75, 1, 255), 0);
    EXPECT_EQ(dirty_of(t), "none");
    // A filler in column 0 has no left half; widening here would step to column -1.
    Term_put_cell(0, 2, TERM_TILE_FILLER, static_cast<char>(TERM_TILE_FILLER), 0, 0, 0, 0);
    Term_refresh();
    Term_erase_run(0, 2, 1);
    EXPECT_EQ(dirty_of(t), "2-2 2:0-0") << "no cell left of column 0 to widen over";
}

TEST_F(TermTest, clear_blanks_everything_and_asks_for_a_total_erase) {
    // Fills all three layers, because a clear resets them differently: the main layer goes to the
    // terminal's blank attribute and character, the terrain and overlay layers to 0.
    Term_put_cell(3, 3, 5, 'q', 6, 'r', 7, 's');
    Term_gotoxy(20, 20);
    Term_refresh();
    EXPECT_EQ(Term_clear(), 0);
    EXPECT_TRUE(t->total_erase);
    EXPECT_EQ(dirty_of(t).substr(0, 4), "0-23");
    EXPECT_EQ(t->current->attrs[3][3], t->blank_attr);
    EXPECT_EQ(t->current->terrain_attrs[3][3], 0);
    EXPECT_EQ(t->current->overlay_chars[3][3], 0);
    int x, y;
    EXPECT_EQ(Term_query_pos(&x, &y), 0);
    EXPECT_EQ(x + y, 0);
}

// Holds shut: a section redraw used to replace the pending region, so changes elsewhere were skipped.
TEST_F(TermTest, redraw_section_widens_the_dirty_region) {
    // Two changes are left pending, one in a row the section does not touch and one in the
    // section's own row; both must still be sent.
    Term_plot_char(0, 2, 1, 'p');
    Term_plot_char(0, 5, 1, 'q');
    EXPECT_EQ(Term_redraw_section(10, 5, 12, 5), 0);
    std::vector<std::string> drawn = session.take_drawing();
    // The section's corners are inclusive, so 10 to 12 is three cells. Columns 1 to 9 of row 5 are
    // not sent, though they lie between the 'q' and the section.
    EXPECT_EQ(drawn, (std::vector<std::string>{"text 0 2 1 1 \"p\"", "text 0 5 1 1 \"q\"",
                                               "text 10 5 3 1 \"   \""}));
    EXPECT_EQ(dirty_of(t), "none");
}

TEST_F(TermTest, redraw_section_is_clamped_to_the_terminal) {
    // The corners are pulled in to columns 0 to 79 and rows 22 to 23, giving two full rows of 80
    // blanks.
    EXPECT_EQ(Term_redraw_section(-5, 22, 300, 300), 0);
    std::vector<std::string> drawn = session.take_drawing();
    // Must stop the test on failure, since the checks below index both entries.
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], "text 0 22 80 1 \"" + std::string(80, ' ') + "\"");
    EXPECT_EQ(drawn[1].substr(0, 15), "text 0 23 80 1 ");
}

// Fills one cell of every layer and the cursor, so a round trip can be checked whole.
void draw_marker() {
    // Every layer gets different values, so layers swapped in a copy are noticed; the cursor
    // stands away from the marked cell for the same reason.
    Term_put_cell(7, 8, 0x85, 'a', 9, 'b', 10, 'c');
    Term_gotoxy(12, 13);
    Term_set_cursor(1);
}

// Checks the current screen against draw_marker; the two must be changed together.
void expect_marker(const term_type* t) {
    const term_screen_type* s = t->current;
    EXPECT_EQ(s->attrs[8][7], 0x85);
    EXPECT_EQ(s->chars[8][7], 'a');
    EXPECT_EQ(s->terrain_attrs[8][7], 9);
    EXPECT_EQ(s->terrain_chars[8][7], 'b');
    EXPECT_EQ(s->overlay_attrs[8][7], 10);
    EXPECT_EQ(s->overlay_chars[8][7], 'c');
    EXPECT_EQ(s->cursor_x, 12);
    EXPECT_EQ(s->cursor_y, 13);
    EXPECT_TRUE(s->cursor_visible);
    EXPECT_FALSE(s->cursor_unusable);
}

TEST_F(TermTest, save_and_load_keep_every_layer_and_the_cursor) {
    draw_marker();
    EXPECT_EQ(Term_save(), 0);
    Term_clear();
    // Leaves the cursor unusable at column 80, so the load has to bring back the flag as well as
    // the position.
    Term_putstr(75, 0, -1, 1, "0123456789");
    // The clear asked for a total erase. Refreshing first uses that request up, so the flag
    // checked below can only come from the load.
    Term_refresh();
    EXPECT_EQ(Term_load(), 0);
    expect_marker(t);
    EXPECT_EQ(dirty_of(t).substr(0, 9), "0-23 0:0-");
    EXPECT_FALSE(t->total_erase) << "a load redraws by the dirty region only";
}

TEST_F(TermTest, load_without_a_save_gives_an_empty_screen) {
    Term_putstr(0, 0, -1, 1, "text");
    EXPECT_EQ(Term_load(), 0);
    EXPECT_EQ(term_text(t), std::string(23, '\n'));
}

TEST_F(TermTest, snapshot_and_restore_keep_every_layer_and_the_cursor) {
    draw_marker();
    term_screen_type* snap = Term_snapshot();
    ASSERT_NE(snap, nullptr);
    Term_clear();
    // FALSE leaves the snapshot with the caller, so it can be restored a second time below.
    EXPECT_EQ(Term_restore(snap, FALSE), 0);
    expect_marker(t);
    Term_clear();
    EXPECT_EQ(Term_restore(snap, TRUE), 0); // given back: the sanitizer sees a leak otherwise
    expect_marker(t);
    EXPECT_EQ(Term_restore(nullptr, TRUE), 1);
}

// Holds shut: a snapshot taken before a resize was copied at the new size, past its own blocks.
TEST_F(TermTest, restore_after_a_resize_copies_the_overlap) {
    // The marker at column 7, row 8 fits in every size used here, while the cursor at row 13 falls
    // outside the last one. That is why the second half checks the cell and the cursor flag
    // separately.
    draw_marker();
    term_screen_type* snap = Term_snapshot();
    ASSERT_EQ(Term_set_size(100, 30), 0);
    EXPECT_EQ(Term_restore(snap, TRUE), 0);
    expect_marker(t);
    snap = Term_snapshot();
    ASSERT_EQ(Term_set_size(20, 10), 0);
    EXPECT_EQ(Term_restore(snap, TRUE), 0);
    EXPECT_EQ(t->current->attrs[8][7], 0x85);
    EXPECT_TRUE(t->current->cursor_unusable) << "the cursor at column 12 of 20 is fine, row 13 of 10 is not";
}

// The hook is a plain function pointer and cannot carry state, so it counts in a variable that the
// test resets.
int resize_hook_calls = 0;
int count_resize() {
    resize_hook_calls++;
    return 0;
}

TEST_F(TermTest, set_size_keeps_the_overlap_and_refuses_bad_sizes) {
    Term_putstr(0, 0, -1, 3, "keep");
    // Lies outside the coming 40 by 10 screen, as does the cursor at column 50, row 20. Saving now
    // puts the same cursor into the saved screen, which is resized too.
    Term_putstr(70, 20, -1, 3, "lost");
    Term_gotoxy(50, 20);
    Term_save();
    resize_hook_calls = 0;
    t->resize_hook = count_resize;
    // Brings "keep" to the shown screen; without this the check of its overlap would have nothing
    // to find.
    Term_refresh();

    ASSERT_EQ(Term_set_size(40, 10), 0);
    EXPECT_EQ(t->width, 40);
    EXPECT_EQ(t->height, 10);
    EXPECT_EQ(row_chars(t->current, 0, 0, 4), "keep");
    EXPECT_EQ(row_chars(t->shown, 0, 0, 4), "keep") << "the shown screen keeps its overlap too";
    EXPECT_TRUE(t->current->cursor_unusable);
    EXPECT_TRUE(t->saved->cursor_unusable);
    EXPECT_EQ(t->saved->width, 40);
    EXPECT_TRUE(t->total_erase);
    EXPECT_EQ(dirty_of(t).substr(0, 4), "0-9 ");
    EXPECT_EQ(resize_hook_calls, 1);
    EXPECT_EQ(Term_load(), 0);

    // 255 is the largest size accepted in either direction, and the refusals below are measured
    // against it.
    ASSERT_EQ(Term_set_size(255, 255), 0);
    EXPECT_EQ(row_chars(t->current, 0, 0, 4), "keep");
    // Cells gained by growing hold character 0, not the blank character.
    EXPECT_EQ(t->current->chars[200][200], 0) << "new cells start clear";

    struct bad_size {
        int w, h;
    };
    for (bad_size b :
         {bad_size{256, 24}, bad_size{80, 256}, bad_size{0, 24}, bad_size{80, -1}, bad_size{1000, 1000}}) {
        SCOPED_TRACE(std::to_string(b.w) + "x" + std::to_string(b.h));
        EXPECT_EQ(Term_set_size(b.w, b.h), -1);
        EXPECT_EQ(t->width, 255) << "refused, not truncated";
        EXPECT_EQ(t->height, 255);
    }
    // With a fixed shape even a size that would otherwise be accepted is refused.
    t->fixed_shape = TRUE;
    EXPECT_EQ(Term_set_size(80, 24), -1);
}

TEST_F(TermTest, set_size_compares_the_tile_mode) {
    EXPECT_EQ(Term_set_size(80, 24), 1) << "same size, same tile mode";

    // use_zoom is the wish and zoom_factor the value in effect; Term_set_size brings them
    // together. A 0 means the screens were rebuilt, and the repeated call gives 1 because nothing
    // differs any more.
    use_zoom = TRUE;
    EXPECT_EQ(Term_set_size(80, 24), 0) << "a changed zoom factor rebuilds the screens";
    EXPECT_EQ(zoom_factor, 2);
    EXPECT_EQ(Term_set_size(80, 24), 1);

    bigtile_requested = TRUE;
    EXPECT_EQ(Term_set_size(80, 24), 0);
    EXPECT_TRUE(use_bigtile) << "the requested big-tile mode takes effect";
    EXPECT_EQ(Term_set_size(80, 24), 1);

    // These switches are globals, so they are put back for the tests that follow, with one more
    // Term_set_size to make the change take effect.
    use_zoom = FALSE;
    bigtile_requested = FALSE;
    EXPECT_EQ(Term_set_size(80, 24), 0);
    EXPECT_EQ(zoom_factor, 1);
    EXPECT_FALSE(use_bigtile);
}

int init_hook_calls = 0;
int count_init(term_type*) {
    init_hook_calls++;
    return 0;
}

TEST_F(TermTest, select_sends_level_to_the_old_and_the_new_terminal) {
    term_type* sub = session.term(1);
    EXPECT_FALSE(sub->active);
    init_hook_calls = 0;
    // Set before the first selection, since that is when the init hook runs.
    sub->init_hook = count_init;

    EXPECT_EQ(Term_select(t), 1);
    EXPECT_TRUE(session.take_calls(0).empty()) << "selecting the current terminal sends nothing";

    EXPECT_EQ(Term_select(sub), 0);
    EXPECT_EQ(Term, sub);
    // Calls are recorded per terminal: the one losing the selection gets level 0 and the one
    // gaining it level 1, with nothing else sent to either.
    EXPECT_EQ(session.take_calls(0), std::vector<std::string>{"xtra LEVEL 0"});
    EXPECT_EQ(session.take_calls(1), std::vector<std::string>{"xtra LEVEL 1"});
    EXPECT_TRUE(sub->active);
    EXPECT_TRUE(sub->mapped);
    EXPECT_EQ(init_hook_calls, 1);

    Term_select(t);
    Term_select(sub);
    EXPECT_EQ(init_hook_calls, 1) << "the init hook runs on the first activation only";
}

// Holds shut: with no current terminal the operations dereferenced a NULL pointer.
TEST_F(TermTest, every_operation_fails_without_a_current_terminal) {
    Term_select(nullptr);
    EXPECT_EQ(Term, nullptr);
    byte a;
    char c;
    int x, y;
    // The queries write through pointers, so their lambdas capture the locals by reference; all of
    // these operations must give -1.
    const std::vector<std::pair<const char*, std::function<int()>>> ops = {
        {"xtra", [] { return Term_xtra(TERM_XTRA_NOISE, 0); }},
        {"user hook", [] { return Term_call_user_hook(0); }},
        {"set_cursor", [] { return Term_set_cursor(1); }},
        {"gotoxy", [] { return Term_gotoxy(0, 0); }},
        {"plot_char", [] { return Term_plot_char(0, 0, 1, 'a'); }},
        {"add_char", [] { return Term_add_char(1, 'a'); }},
        {"add_text", [] { return Term_add_text(-1, 1, "a"); }},
        {"putch", [] { return Term_putch(0, 0, 1, 'a'); }},
        {"putstr", [] { return Term_putstr(0, 0, -1, 1, "a"); }},
        {"erase_run", [] { return Term_erase_run(0, 0, 1); }},
        {"clear", [] { return Term_clear(); }},
        {"redraw", [] { return Term_redraw(); }},
        {"redraw_section", [] { return Term_redraw_section(0, 0, 1, 1); }},
        {"query_cursor", [&] { return Term_query_cursor(&x); }},
        {"get_size", [&] { return Term_get_size(&x, &y); }},
        {"query_pos", [&] { return Term_query_pos(&x, &y); }},
        {"peek_cell", [&] { return Term_peek_cell(0, 0, &a, &c); }},
        {"save", [] { return Term_save(); }},
        {"load", [] { return Term_load(); }},
        {"set_size", [] { return Term_set_size(80, 24); }},
        {"queue_key", [] { return Term_queue_key('a'); }},
        {"unget_key", [] { return Term_unget_key('a'); }},
        {"drop_keys", [] { return Term_drop_keys(); }},
    };
    for (const auto& [name, op] : ops) {
        SCOPED_TRACE(name);
        EXPECT_EQ(op(), -1);
    }
    // These two answer 1 instead of -1, and a failed key read still sets the character to 0.
    EXPECT_EQ(Term_refresh(), 1);
    EXPECT_EQ(Term_read_key(&c, TRUE, TRUE), 1);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(Term_snapshot(), nullptr);
    // No result is checked here; the test passes by getting through both calls.
    Term_put_cell(0, 0, 1, 'a', 0, 0, 0, 0);
    Term_put_run(0, 0, 1, 1, "a");
}

// Holds shut: destroying the current terminal left `Term` pointing at freed screens.
TEST(TermLifecycle, destroying_the_current_terminal_clears_it) {
    term_type t;
    ASSERT_EQ(term_create(&t, 10, 3, 16), 0);
    // Registers the terminal in a window slot, so destroying it has two references to clear: this
    // slot and Term.
    term_windows[5] = &t;
    Term_select(&t);
    EXPECT_EQ(term_destroy(&t), 0);
    EXPECT_EQ(Term, nullptr);
    EXPECT_EQ(term_windows[5], nullptr);
    EXPECT_EQ(Term_putstr(0, 0, -1, 1, "x"), -1);
}

// Holds shut: a size over 255 was silently truncated into the byte-sized fields.
int close_hook_calls = 0;
int count_close(term_type*) {
    close_hook_calls++;
    return 0;
}

TEST(TermLifecycle, only_an_active_terminal_is_closed_through_its_hook) {
    close_hook_calls = 0;
    term_type t;
    ASSERT_EQ(term_create(&t, 10, 3, 16), 0);
    t.close_hook = count_close;
    term_destroy(&t);
    EXPECT_EQ(close_hook_calls, 0) << "a terminal never selected was never active";

    // The same struct is created afresh after its destruction, so the hook is set again.
    ASSERT_EQ(term_create(&t, 10, 3, 16), 0);
    t.close_hook = count_close;
    term_type* old = Term;
    Term_select(&t);
    // Going back to the earlier terminal shows that active outlasts the selection: the close hook
    // still runs although t is no longer current.
    Term_select(old);
    ASSERT_TRUE(t.active);
    term_destroy(&t);
    EXPECT_EQ(close_hook_calls, 1);
    EXPECT_FALSE(t.active);
    EXPECT_FALSE(t.mapped);
}

TEST(TermLifecycle, create_refuses_sizes_that_do_not_fit) {
    term_type t;
    struct create_case {
        int w, h, k, result;
    };
    // Covers both sides of the limits: 256 and 0 are refused as sizes and 0 as a ring length,
    // while 255 by 255 with a ring of 1 and a 1 by 1 screen are accepted.
    for (create_case c :
         {create_case{256, 24, 16, -1}, create_case{80, 300, 16, -1}, create_case{0, 24, 16, -1},
          create_case{80, 24, 0, -1}, create_case{255, 255, 1, 0}, create_case{1, 1, 16, 0}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " ring " + std::to_string(c.k));
        EXPECT_EQ(term_create(&t, c.w, c.h, c.k), c.result);
        // Only a successful create leaves something to destroy. A new terminal starts with every
        // row dirty and a total erase pending, so its first refresh draws the whole screen.
        if (c.result == 0) {
            EXPECT_EQ(t.width, c.w);
            EXPECT_EQ(t.height, c.h);
            EXPECT_TRUE(t.total_erase);
            EXPECT_EQ(t.dirty_bottom, c.h - 1);
            EXPECT_EQ(t.blank_char, ' ');
            term_destroy(&t);
        }
    }
}

} // namespace
