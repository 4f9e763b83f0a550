// Term_refresh: the exact calls a change produces under each strategy, the cursor, the total erase,
// and the lines written into a movie being recorded.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/term.h"
#include "foundation/term_movie.h"
#include "interface/cmovie.h"
#include "support/headless_session.h"

namespace {

using calls = std::vector<std::string>;

// The main terminal settled: cleared, refreshed, blank attribute 0 so blank runs are wipes, and the
// strategy and cursor kind each test asks for.
class RefreshTest : public ::testing::Test {
  protected:
    // The strategy is set before the clear and the refresh, so the screen is already settled under
    // it. The calls this makes are then dropped, and a test sees just what its own changes cause.
    void settle(bool high_pictures, bool drawn_cursor = true) {
        t = session.term(0);
        t->high_pictures = high_pictures;
        t->drawn_cursor = drawn_cursor;
        t->blank_attr = 0;
        Term_clear();
        Term_refresh();
        session.take_calls();
    }
    void SetUp() override { settle(false); }
    // Gives the text, wipe, picture and cursor calls of one refresh; tests that care about flushes
    // and shape requests use take_calls instead.
    calls drawing() {
        Term_refresh();
        return session.take_drawing();
    }
    headless_session session;
    term_type* t = nullptr;
};

TEST_F(RefreshTest, unmapped_terminal_and_second_refresh_send_nothing) {
    Term_putstr(0, 0, -1, 1, "x");
    t->mapped = FALSE;
    // An unmapped terminal gives 1 and keeps the change: the refresh after mapping it again still
    // has work and gives 0.
    EXPECT_EQ(Term_refresh(), 1);
    EXPECT_TRUE(session.take_calls().empty());
    t->mapped = TRUE;
    EXPECT_EQ(Term_refresh(), 0);
    session.take_calls();
    EXPECT_EQ(Term_refresh(), 1);
    EXPECT_TRUE(session.take_calls().empty()) << "nothing dirty and the cursor unchanged";
}

TEST_F(RefreshTest, text_strategy_sends_one_call_per_attribute_run) {
    Term_putstr(0, 0, -1, 1, "ab");
    Term_putstr(2, 0, -1, 2, "cd");
    // A call is listed as column, row, length, attribute and text. The four cells touch, but the
    // change from attribute 1 to 2 needs a second call.
    EXPECT_EQ(drawing(), (calls{"text 0 0 2 1 \"ab\"", "text 2 0 2 2 \"cd\""}));
    EXPECT_EQ(screen_text(session.backend).substr(0, 4), "abcd");
}

TEST_F(RefreshTest, unchanged_cells_split_runs_and_rows_are_flushed) {
    Term_putstr(0, 3, -1, 1, "abcde");
    Term_refresh();
    session.take_calls();
    Term_putstr(0, 3, -1, 1, "xbcdy");
    Term_refresh();
    EXPECT_EQ(session.take_calls(),
              (calls{"text 0 3 1 1 \"x\"", "text 4 3 1 1 \"y\"", "xtra FROSH 3", "xtra FRESH 0"}));
    t->no_row_flush = TRUE;
    Term_putstr(0, 3, -1, 1, "z");
    Term_refresh();
    EXPECT_EQ(session.take_calls(), (calls{"text 0 3 1 1 \"z\"", "xtra FRESH 0"}));
}

TEST_F(RefreshTest, blank_runs_are_wiped_unless_text_for_blank) {
    Term_putstr(10, 1, -1, 3, "xyz");
    Term_refresh();
    session.take_calls();
    Term_erase_run(10, 1, 3);
    // Erased cells carry attribute 0, which settle made the blank attribute, so one wipe covers
    // the run. With text_for_blank set, the same cells go out as spaces.
    EXPECT_EQ(drawing(), (calls{"wipe 10 1 3"}));

    Term_putstr(10, 1, -1, 3, "xyz");
    Term_refresh();
    session.take_calls();
    t->text_for_blank = TRUE;
    Term_erase_run(10, 1, 3);
    EXPECT_EQ(drawing(), (calls{"text 10 1 3 0 \"   \""}));
}

TEST_F(RefreshTest, spare_corner_never_sends_the_bottom_right_cell) {
    t->spare_corner = TRUE;
    // Column 79 of row 23 is the last cell of the 80 by 24 screen.
    Term_plot_char(79, 23, 1, 'c');
    EXPECT_TRUE(drawing().empty());
    Term_plot_char(78, 23, 1, 'b');
    Term_plot_char(79, 23, 1, 'd');
    // Both cells changed, but the run stops one short of the corner.
    EXPECT_EQ(drawing(), (calls{"text 78 23 1 1 \"b\""}));
    EXPECT_EQ(Term_refresh(), 1) << "the corner is not left pending";
}

TEST_F(RefreshTest, mixed_strategy_sends_high_attributes_as_single_pictures) {
    settle(true);
    Term_putstr(0, 0, -1, 1, "a");
    // An attribute with the high bit set, such as 0x81, marks a cell as a picture. The second pair
    // is the terrain layer beneath it.
    Term_put_cell(1, 0, 0x81, 'T', 0x82, 'G', 0, 0);
    Term_put_cell(2, 0, TERM_TILE_FILLER, static_cast<char>(TERM_TILE_FILLER), 0, 0, 0, 0);
    Term_plot_char(3, 0, 1, 'b');
    Term_plot_char(4, 0, 1, 'c');
    // The tile goes out alone as attribute and character in hex, 54 being 'T'. The filler at
    // column 2 sends nothing, and the text goes on in a new run at column 3.
    EXPECT_EQ(drawing(), (calls{"text 0 0 1 1 \"a\"", "pict 1 0 1 81/54", "text 3 0 2 1 \"bc\""}));
    // The listed call does not show the terrain, so the cell the back end stored is checked for
    // it.
    headless_cell tile = session.backend.cell(0, 1, 0);
    EXPECT_TRUE(tile.picture);
    EXPECT_EQ(tile.terrain_attr, 0x82);
    EXPECT_EQ(tile.terrain_ch, 'G');
}

TEST_F(RefreshTest, mixed_strategy_compares_every_layer) {
    settle(true);
    Term_put_cell(5, 2, 0x81, 'T', 0x82, 'G', 0, 0);
    Term_refresh();
    session.take_calls();
    // The front pair stays the same and only the terrain changes, so comparing the front alone
    // would miss this update.
    Term_put_cell(5, 2, 0x81, 'T', 0x83, 'W', 0, 0);
    EXPECT_EQ(drawing(), (calls{"pict 5 2 1 81/54"})) << "a terrain change alone is sent";
}

// Holds shut: a filler cell met by a pending run used to be dropped together with the run.
TEST_F(RefreshTest, mixed_strategy_sends_a_run_ended_by_a_filler_cell) {
    settle(true);
    Term_putstr(0, 0, -1, 1, "ab");
    Term_put_cell(2, 0, TERM_TILE_FILLER, static_cast<char>(TERM_TILE_FILLER), 0, 0, 0, 0);
    Term_plot_char(3, 0, 1, 'c');
    // The run "ab" must be sent when the filler ends it, and column 3 then starts a run of its
    // own.
    EXPECT_EQ(drawing(), (calls{"text 0 0 2 1 \"ab\"", "text 3 0 1 1 \"c\""}));
}

TEST_F(RefreshTest, picture_strategy_sends_runs_of_changed_cells) {
    t->all_pictures = TRUE;
    Term_redraw(); // the text strategy left the shown terrain layer as the total erase filled it
    session.take_calls();
    Term_putstr(0, 0, -1, 1, "ab");
    Term_putstr(5, 0, -1, 2, "c");
    // Under this strategy plain text goes out as pictures too. Columns 2 to 4 did not change, so
    // they part the two runs.
    EXPECT_EQ(drawing(), (calls{"pict 0 0 2 01/61 01/62", "pict 5 0 1 02/63"}));
}

TEST_F(RefreshTest, changed_cells_reach_the_shown_screen) {
    Term_putstr(0, 4, -1, 6, "shown");
    Term_refresh();
    // The shown screen is the record that later refreshes compare against, so it must take over
    // each cell that was sent.
    EXPECT_EQ(std::string(&t->shown->chars[4][0], 5), "shown");
    EXPECT_EQ(t->shown->attrs[4][2], 6);
}

TEST_F(RefreshTest, total_erase_clears_then_sends_every_row) {
    Term_putstr(0, 0, -1, 1, "top");
    Term_redraw();
    calls sent = session.take_calls();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent.front(), "xtra CLEAR 0");
    // After the clear, a row sends only what is not blank, so the first drawing call is the word
    // and not 80 cells.
    EXPECT_EQ(sent[1], "text 0 0 3 1 \"top\"");
    EXPECT_EQ(sent.back(), "xtra FRESH 0");
    int row_flushes = 0;
    for (const std::string& s : sent)
        row_flushes += s.rfind("xtra FROSH", 0) == 0;
    // All 24 rows are flushed, blank ones included, because the total erase marks the whole screen
    // as changed.
    EXPECT_EQ(row_flushes, 24);
    EXPECT_EQ(screen_text(session.backend), "top" + std::string(23, '\n'));
}

TEST_F(RefreshTest, soft_cursor_is_erased_from_the_shown_screen_and_placed_anew) {
    Term_putstr(5, 2, -1, 3, "ab");
    Term_gotoxy(5, 2);
    Term_set_cursor(1);
    // The cursor is drawn after the text, or the text would cover it.
    EXPECT_EQ(drawing(), (calls{"text 5 2 2 3 \"ab\"", "cursor 5 2"}));
    Term_gotoxy(9, 9);
    // Nothing was written to the cell the cursor left, yet it has to be sent again, because the
    // drawn cursor lies over it.
    EXPECT_EQ(drawing(), (calls{"text 5 2 1 3 \"a\"", "cursor 9 9"}))
        << "the old cell is put back from the shown screen";
    Term_gotoxy(20, 9);
    EXPECT_EQ(drawing(), (calls{"wipe 9 9 1", "cursor 20 9"})) << "a blank cell under the cursor is wiped";
    Term_set_cursor(0);
    EXPECT_EQ(drawing(), (calls{"wipe 20 9 1"})) << "an invisible soft cursor is not drawn";
}

// Here the front end owns the cursor, so no cell is repaired when it moves. The order matters: a
// cursor to be shown is moved first and then switched on, while one to be hidden is switched off
// before it moves.
TEST_F(RefreshTest, system_cursor_is_shown_and_hidden_by_shape_requests) {
    settle(false, false);
    struct cursor_case {
        const char* name;
        int x, y, visible;
        bool unusable;
        calls expected;
    };
    const std::vector<cursor_case> cases = {
        {"visible", 4, 5, 1, false, {"cursor 4 5", "xtra SHAPE 1", "xtra FRESH 0"}},
        {"invisible", 6, 5, 0, false, {"xtra SHAPE 0", "cursor 6 5", "xtra FRESH 0"}},
        {"unusable", 0, 7, 1, true, {"xtra SHAPE 0", "cursor 79 7", "xtra FRESH 0"}},
    };
    for (const cursor_case& c : cases) {
        SCOPED_TRACE(c.name);
        Term_set_cursor(c.visible);
        // Ten characters from column 70 fill the row to column 79 and leave the cursor beyond its
        // end. It is then placed on column 79 and hidden, although visible is 1.
        if (c.unusable)
            Term_putstr(70, c.y, -1, 1, "0123456789");
        else
            Term_gotoxy(c.x, c.y);
        Term_refresh();
        calls sent = session.take_calls();
        calls cursor_calls;
        // Drops the calls the written text causes, so the three cases can be compared on cursor
        // handling alone.
        for (const std::string& s : sent)
            if (s.rfind("text", 0) != 0 && s.rfind("xtra FROSH", 0) != 0) cursor_calls.push_back(s);
        EXPECT_EQ(cursor_calls, c.expected);
    }
}

TEST_F(RefreshTest, missing_hooks_draw_nothing) {
    t->text_hook = nullptr;
    t->wipe_hook = nullptr;
    t->cursor_hook = nullptr;
    t->pict_hook = nullptr;
    Term_putstr(0, 0, -1, 1, "gone");
    Term_set_cursor(1);
    // The refresh still does its bookkeeping without hooks: the cells count as shown, so the
    // second refresh finds nothing to do and gives 1.
    EXPECT_EQ(Term_refresh(), 0);
    EXPECT_TRUE(session.take_drawing().empty());
    EXPECT_EQ(Term_refresh(), 1);
}

// A movie file in memory for the recorder's lines.
class MovieTest : public RefreshTest {
  protected:
    void SetUp() override {
        // The base class settles the screen before recording starts, so its clear and rows are not
        // written to the file.
        RefreshTest::SetUp();
        file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        cmovie_file = file;
        cmovie_mode = CMOVIE_RECORDING;
        cmovie_paused = FALSE;
        // Sets the starting point for the first time step, so a test's sleep alone decides its
        // length.
        movie_clock_reset();
    }
    void TearDown() override {
        // Recording is switched off before the file is closed, so no later refresh can write to a
        // closed file.
        cmovie_mode = CMOVIE_NONE;
        cmovie_file = nullptr;
        std::fclose(file);
    }
    std::string written() {
        // What the recorder wrote may still sit in the stream's buffer, so it is flushed before
        // the file is read from the start.
        std::fflush(file);
        std::rewind(file);
        std::string out;
        // The character is kept in an int because EOF must differ from all byte values.
        for (int c; (c = std::fgetc(file)) != EOF;)
            out += static_cast<char>(c);
        // Returns to the end, so that lines recorded later are added and do not overwrite earlier
        // ones; a test may call this more than once.
        std::fseek(file, 0, SEEK_END);
        return out;
    }
    std::FILE* file = nullptr;
};

TEST_F(MovieTest, total_erase_writes_a_time_step_and_a_clear_then_the_rows) {
    session.backend.sleep_ms(1500);
    t->total_erase = TRUE;
    Term_plot_char(0, 0, 2, 'M');
    Term_refresh();
    std::string text = written();
    // A row is written as an E line with one letter per cell for the attributes and an L line with
    // the characters: one 's' for the M and 79 'd' for the blanks, 80 in all.
    std::string row0 = "E:0:s" + std::string(79, 'd') + "\nL:0:M" + std::string(79, ' ') + "\n";
    // The step and the clear take 8 and 3 characters, so the rows begin at position 11.
    EXPECT_EQ(text.substr(0, 11), "S:1500:\nC:\n");
    EXPECT_EQ(text.substr(11, row0.size()), row0);
    EXPECT_NE(text.find("L:23:"), std::string::npos) << "every row of the total erase is written";
}

TEST_F(MovieTest, rows_of_other_terminals_are_not_written) {
    // A change on terminal 1 is drawn as usual, but the recorder takes rows from terminal 0 alone.
    Term_select(session.term(1));
    Term_plot_char(0, 0, 2, 'M');
    Term_refresh();
    EXPECT_EQ(written(), "");
    Term_select(session.term(0));
}

TEST_F(MovieTest, waiting_for_a_key_writes_one_step_until_output_follows) {
    // The polls find no typed keys; this keeps the used-up script from ending the program.
    session.backend.set_script_end(headless_script_end::fail);
    char ch;
    session.backend.sleep_ms(40);
    Term_read_key(&ch, FALSE, TRUE);
    session.backend.sleep_ms(10);
    Term_read_key(&ch, FALSE, TRUE);
    // The first poll writes the 40 ms and pauses the movie, so the second one adds nothing for its
    // 10 ms.
    EXPECT_EQ(written(), "S:40:\n") << "a paused movie takes no second step";
    EXPECT_TRUE(cmovie_paused);
    Term_plot_char(0, 1, 1, 'x');
    Term_refresh();
    EXPECT_FALSE(cmovie_paused);
    Term_read_key(&ch, FALSE, TRUE);
    // Output ended the pause, and this poll writes the 10 ms that passed during it, so that time
    // is late but not lost.
    EXPECT_EQ(written().substr(written().size() - 6), "S:10:\n");
}

TEST_F(MovieTest, redraw_writes_a_step_before_the_total_erase) {
    session.backend.sleep_ms(7);
    Term_redraw();
    // The 7 ms are written before the erase. The erase then writes its own step, which is 0
    // because no time has passed since, and after it the clear and the rows.
    EXPECT_EQ(written().substr(0, 15), "S:7:\nS:0:\nC:\nE:");
}

} // namespace
