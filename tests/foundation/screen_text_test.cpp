// Text at a position, the text-output hooks (screen wrapping, the file hook's golden) and nested screen
// saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/options.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/temp_dir.h"

namespace {

// Text is written at a position or through the text_out hooks, and the resulting rows, colours or
// file contents are compared. The hooks take their wrap column, indent and output file from
// globals, so a test sets these before its first text_out call; the screen hook goes on from the
// cursor, the file hook from text_out_file_column. The last tests nest screen_save and screen_load
// and follow the depth and the full-screen count they share.
class screen_text_out : public ::testing::Test {
  protected:
    headless_session session;

    void SetUp() override {
        input_state_reset();
        session.backend.set_script_end(headless_script_end::fail);
    }
    // The hook settings outlive a test, and the file they name has been closed by then, so the
    // screen hook and a null file are put back.
    void TearDown() override {
        text_out_hook = text_out_screen_hook;
        text_out_wrap = text_out_indent = 0;
        text_out_file = nullptr;
        text_out_file_column = 0;
        input_state_reset();
    }
    std::string now(int rows) { return first_rows(term_text(session.term()), rows); }
    // The cells are stored by row and then column, the reverse of the x, y order of the Term
    // calls.
    byte attr_at(int row, int col) { return session.term()->current->attrs[row][col]; }
};

} // namespace

TEST_F(screen_text_out, text_at_a_position) {
    put_str_white("0123456789", 1, 0);
    // Row comes before column: this writes over the 3 and 4 of row 1 and leaves the rest.
    c_put_str(TERM_RED, "ab", 1, 3);
    EXPECT_EQ(now(2), "\n012ab56789") << "c_put_str erases nothing";
    EXPECT_EQ(attr_at(1, 3), TERM_RED);
    c_prt(TERM_GREEN, "xy", 1, 5);
    EXPECT_EQ(now(2), "\n012abxy") << "c_prt erases the rest of the row";
    use_color = FALSE;
    c_prt(TERM_GREEN, "z", 1, 0);
    EXPECT_EQ(attr_at(1, 0), TERM_WHITE) << "no colour without use_color";
    put_str_white("row three", 3, 0);
    put_str_white("row four", 4, 0);
    clear_from(3);
    EXPECT_EQ(now(5), "\nz\n\n\n");
    // The position goes in as row 7, column 9 and comes back as x 9, y 7.
    move_cursor(7, 9);
    int x, y;
    Term_query_pos(&x, &y);
    EXPECT_EQ(x, 9);
    EXPECT_EQ(y, 7);
}

TEST_F(screen_text_out, the_screen_hook_wraps_words) {
    // The wrap column itself is not written to: with a wrap of 20 a row holds 19 characters, just
    // enough for "The quick brown fox", and with 10 the alphabet breaks into 9, 9 and 8 letters.
    // The indent applies to continued rows only, since the first starts at the cursor.
    struct row {
        const char* name;
        int wrap, indent;
        const char* text;
        const char* rows;
    } rows[] = {
        {"a word crossing the wrap column moves down", 20, 0, "Sphinx of black quartz, judge my vow.",
         "Sphinx of black\nquartz, judge my\nvow."},
        {"continued rows start at the indent", 20, 2, "Sphinx of black quartz, judge my vow.",
         "Sphinx of black\n  quartz, judge my\n  vow."},
        {"a space at the wrap point carries nothing", 20, 0, "The quick brown fox jumps over the lazy dog.",
         "The quick brown fox\njumps over the lazy\ndog."},
        {"a word longer than the row is broken", 10, 0, "abcdefghijklmnopqrstuvwxyz",
         "abcdefghi\njklmnopqr\nstuvwxyz"},
        {"a newline goes to the indent", 0, 3, "one\ntwo\tend", "one\n   two end"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Both the screen and the cursor are reset for each row of the table, because the hook
        // goes on from wherever the cursor was left.
        Term_clear();
        text_out_wrap = r.wrap;
        text_out_indent = r.indent;
        move_cursor(0, 0);
        text_out(r.text);
        std::string want = r.rows;
        // One row more than the newlines in the expected text is read, so every expected row is
        // compared.
        EXPECT_EQ(now(int(std::count(want.begin(), want.end(), '\n')) + 1), want);
    }
    Term_clear();
    // A wrap of 0 uses the width of the screen. Sixteen words with the spaces between them take 79
    // columns, and the other four go to the next row.
    text_out_wrap = 0;
    text_out_indent = 0;
    move_cursor(0, 0);
    std::string long_text;
    for (int i = 0; i < 20; i++)
        long_text += "word ";
    text_out(long_text.c_str());
    EXPECT_EQ(now(2), "word word word word word word word word word word word word word word word word\n"
                      "word word word word");
}

TEST_F(screen_text_out, a_carried_word_keeps_its_colours) {
    text_out_wrap = 20;
    move_cursor(0, 0);
    text_out("Sphinx of black ");
    // The word comes in two calls: "qu" fits at columns 16 and 17, and only "artz" crosses the
    // wrap column. The hook must then also move the part already drawn, each letter with its own
    // colour.
    text_out_c(TERM_RED, "qu");
    text_out_c(TERM_GREEN, "artz");
    EXPECT_EQ(now(2), "Sphinx of black\nquartz");
    EXPECT_EQ(attr_at(1, 0), TERM_RED);
    EXPECT_EQ(attr_at(1, 2), TERM_GREEN);
    EXPECT_EQ(attr_at(0, 16), session.term()->blank_attr) << "the word is erased from the row above";
}

TEST_F(screen_text_out, the_screen_hook_stops_at_the_last_row) {
    // Row 23 is the last of the screen, so the text after the newline has nowhere to go; it is
    // dropped, and the screen does not scroll.
    move_cursor(23, 0);
    text_out("last\nbeyond\nmore");
    std::string screen = term_text(session.term());
    EXPECT_EQ(screen.substr(screen.rfind('\n') + 1), "last");
}

TEST_F(screen_text_out, the_file_hook_matches_its_golden) {
    temp_dir dir;
    std::string path = dir.file("out.txt");
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    text_out_hook = text_out_file_hook;
    text_out_file = f;
    text_out_file_column = 0;

    text_out("It is a long sword of fine make, balanced for the hand of a swordsman who knows the weight of "
             "steel and the worth of an edge kept keen through many battles.\n");
    // From here on lines are indented by 4, and the colours passed below leave no trace in the
    // file.
    text_out_indent = 4;
    text_out_c(TERM_RED, "It gives ");
    text_out_c(TERM_GREEN, "resistance to fire");
    text_out(", and it glows with a pale light in the dark halls under the mountains where nothing else "
             "shines. ");
    text_out("Its maker's mark reads: ");
    text_out("Averyveryverylongwordwithoutanyspacesthatcannotfitontoasinglelineofseventyfivecolumnsatall.");
    text_out("\nA\ttab and a bell\a become spaces.\n\n");
    text_out_indent = 0;
    // The text before ended with newlines, so the new wrap column applies from the start of a
    // line.
    text_out_wrap = 30;
    text_out("With a wrap column of thirty the lines are a good deal shorter than before.\n");
    // The file is closed before it is read back, since buffered text might not have reached it
    // yet.
    std::fclose(f);

    std::ifstream got_file(path), want_file(std::string(VYRE_TEST_DATA_DIR) + "/text_out/file_hook.golden");
    ASSERT_TRUE(want_file.good());
    std::stringstream got, want;
    got << got_file.rdbuf();
    want << want_file.rdbuf();
    EXPECT_EQ(got.str(), want.str());
    std::istringstream lines(got.str());
    // The limit is 75 columns plus 4, the widest indent used above. It also holds for the overlong
    // word, which has to be broken.
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 75u + 4u) << line;
}

// A piece of text that starts with its only space breaks the line there when its word does not fit:
// the word goes to the next line without the space.
TEST_F(screen_text_out, the_file_hook_breaks_at_a_leading_space) {
    temp_dir dir;
    std::string path = dir.file("out.txt");
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    text_out_hook = text_out_file_hook;
    text_out_file = f;
    text_out_file_column = 0;
    text_out_wrap = 20;
    text_out("aaaaaaaaaaaaaaaaa");
    // After 17 letters, the space and five more would reach 23, past the wrap column of 20. The
    // break uses up the space; the next piece then fits, and its space is kept.
    text_out(" bbbbb");
    text_out(" cc\n");
    std::fclose(f);
    std::ifstream got_file(path);
    std::stringstream got;
    got << got_file.rdbuf();
    EXPECT_EQ(got.str(), "aaaaaaaaaaaaaaaaa\nbbbbb cc\n");
}

// Regression: a call that started past the wrap column took its room as negative and wrote from before
// its text (an over-read under the sanitizers, lost words without them); such a call ends the line first.
TEST_F(screen_text_out, the_file_hook_ends_a_line_already_past_the_wrap_column) {
    // The indent counts towards the column: 4 + 18 = 22 is past a wrap of 20, and 4 + 16 = 20 is
    // exactly at it. Both leave no room, so the next piece must start a new line.
    struct hook_case {
        int wrap, indent;
        std::vector<std::string> pieces;
        std::string want;
    } cases[] = {
        {20, 4, {"aaaaaaaaaaaaaaaaaa", "b"}, "    aaaaaaaaaaaaaaaaaa\n    b"},
        {20, 4, {"aaaaaaaaaaaaaaaaaa", "bb cc dd"}, "    aaaaaaaaaaaaaaaaaa\n    bb cc dd"},
        {20, 4, {"aaaaaaaaaaaaaaaa", "bbbb"}, "    aaaaaaaaaaaaaaaa\n    bbbb"},
        {10, 0, {"aaaaaaaaaa", "b c"}, "aaaaaaaaaa\nb c"},
        // An indent at or past the wrap column still writes every character.
        {3, 5, {"abc", "de"}, "     abc\n     de"},
    };
    for (const hook_case& c : cases) {
        SCOPED_TRACE(c.want);
        temp_dir dir;
        std::string path = dir.file("out.txt");
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        text_out_hook = text_out_file_hook;
        text_out_file = f;
        // The hook keeps its column here between calls, so it has to be 0 for each new file;
        // otherwise the first line would miss its indent or break early.
        text_out_file_column = 0;
        text_out_wrap = c.wrap;
        text_out_indent = c.indent;
        for (const std::string& piece : c.pieces)
            text_out(piece.c_str());
        std::fclose(f);
        std::ifstream got_file(path);
        std::stringstream got;
        got << got_file.rdbuf();
        EXPECT_EQ(got.str(), c.want);
    }
}

TEST_F(screen_text_out, screen_saves_nest) {
    put_str_white("the map", 0, 0);
    screen_save();
    prt("first view", 0, 0);
    screen_save();
    prt("second view", 0, 0);
    EXPECT_EQ(screen_save_depth, 2);
    EXPECT_EQ(full_screen_active, 2);
    // This load only lowers the two counts. The screen keeps "second view", because the one saved
    // copy is that of the outermost save.
    screen_load();
    EXPECT_EQ(now(1), "second view") << "only the outermost load restores";
    EXPECT_EQ(full_screen_active, 1);
    screen_load();
    EXPECT_EQ(now(1), "the map");
    EXPECT_EQ(screen_save_depth, 0);
    EXPECT_EQ(full_screen_active, 0);
}

// Regression: a load without a save drove the depth below zero; the next save then copied nothing
// and its load put back a stale screen.
TEST_F(screen_text_out, an_unbalanced_screen_load_changes_nothing) {
    put_str_white("stale", 0, 0);
    screen_save();
    screen_load();
    prt("the map", 0, 0);
    // No save is open, so this load must neither put back the older "stale" copy nor take the
    // depth below zero.
    screen_load();
    EXPECT_EQ(now(1), "the map");
    EXPECT_EQ(screen_save_depth, 0);
    EXPECT_EQ(full_screen_active, 0);
    // With the depth still at 0 this counts as an outermost save and copies the screen afresh, so
    // the load after it brings back "the map".
    screen_save();
    prt("a view", 0, 0);
    screen_load();
    EXPECT_EQ(now(1), "the map");
}
