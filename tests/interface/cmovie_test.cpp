// Screen movies: a recording on a drawn level played back frame by frame, the text note, the row
// encoder's map glyphs, and playback of hand-written movies, malformed lines among them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cave/map_draw.h"
#include "cave/view.h"
#include "foundation/colors.h"
#include "foundation/inkey.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/file_paths.h"
#include "gamedata/options.h"
#include "interface/cmovie.h"
#include "interface/commands.h"
#include "interface/map_panel.h"
#include "interface/screen_dump_files.h"
#include "support/glyph_world.h"
#include "support/golden_picture.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"
#include "support/temp_dir.h"

namespace {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct cmovie_test : testing::Test {
    headless_session session;
    temp_dir dir;
    std::string folder = dir.path;
    char *saved_cmov = OSTVALE_DIR_CMOV, *saved_user = OSTVALE_DIR_USER;
    bool8 saved_wizard = wizard, saved_more = auto_more;

    void SetUp() override {
        OSTVALE_DIR_CMOV = OSTVALE_DIR_USER = folder.data();
        auto_more = TRUE;
        session.backend.set_script_end(headless_script_end::fail);
    }
    void TearDown() override {
        cmovie_stop();
        OSTVALE_DIR_CMOV = saved_cmov, OSTVALE_DIR_USER = saved_user;
        wizard = saved_wizard;
        auto_more = saved_more;
    }
    // Plays the movie text after a key for the help page, then keys typed ahead (seen by the poll
    // before each line), with more keys for the waits after them.
    int play(const std::string& movie, const std::string& keys = "", const char* ahead = "") {
        dir.write("m.cmv", movie);
        test_keys::type_each(session.backend, "a");
        if (ahead[0]) session.backend.type_text(ahead, true);
        test_keys::type_each(session.backend, keys);
        return cmovie_play("m.cmv");
    }
    std::string shown_row(int y) { return session.backend.screen_rows(0)[y]; }
    byte shown_attr(int x, int y) { return session.backend.cell(0, x, y).attr; }
};

// A wizard's help mark-up dump of the frame shown, made from step mode's 'D'.
std::string dump_keys(const std::string& name) {
    return "Dy" + std::string(9, '\b') + name + "\r";
}

struct recorded_level : cmovie_test {
    glyph_world world{{
        "%%%%%%%%",
        "%,,,,,,%",
        "%,,*,,>%",
        "%%%%%%%%",
    }};
    void SetUp() override {
        cmovie_test::SetUp();
        panel_row_min = panel_col_min = 0;
        update_panel_bounds();
        update_view();
        redraw_map();
        Term_putstr(0, 23, -1, TERM_YELLOW, "Depth & <town>");
    }
    // The screen as recorded at this step, dumped, then a key read so the movie takes a time step.
    // Each frame names itself on the top row, where playback's dumps leave their message.
    void frame(const std::string& name, const std::string& keys = "x") {
        prt(name.c_str(), 0, 0);
        Term_refresh();
        ASSERT_TRUE(screen_dump_helpfile(name.c_str(), nullptr, 0));
        test_keys::type_each(session.backend, keys);
        inkey();
    }
};

} // namespace

TEST_F(recorded_level, every_frame_plays_back_as_recorded) {
    test_keys::type_each(session.backend, "y");
    ASSERT_EQ(cmovie_record("walk.cmv"), 0);
    ASSERT_EQ(cmovie_mode, CMOVIE_RECORDING);
    frame("rec1.txt");
    Term_putstr(20, 2, -1, TERM_L_RED, "o");
    Term_putstr(0, 22, -1, TERM_L_GREEN, "You hear a door burst open!");
    // Ctrl-D with the rogue-like keys off takes a note; its prompts are not part of the movie.
    frame("rec2.txt", "\x04"
                      "A note\r\x1b"
                      "x");
    Term_clear();
    Term_putstr(5, 5, -1, TERM_L_BLUE, "A full screen");
    frame("rec3.txt");
    cmovie_stop();
    EXPECT_EQ(cmovie_mode, CMOVIE_NONE);
    std::string movie = read_file(dir.file("walk.cmv"));
    check_golden_in("cmovie", "walk_movie", movie);

    // Step mode from the first line; the note's "W:" and the clear's time step take one key each.
    wizard = TRUE;
    std::string keys = dump_keys("play1.txt") + "x" + dump_keys("play2.txt") + "x" + "x" + "x" +
                       dump_keys("play3.txt") + "x";
    dir.write("walk.cmv", movie);
    test_keys::type_each(session.backend, "a");
    session.backend.type_text(" ", true);
    test_keys::type_each(session.backend, keys);
    EXPECT_EQ(cmovie_play("walk.cmv"), 0);
    for (const char* k : {"1", "2", "3"}) {
        SCOPED_TRACE(k);
        std::string recorded = read_file(dir.file(std::string("rec") + k + ".txt"));
        EXPECT_FALSE(recorded.empty());
        EXPECT_EQ(read_file(dir.file(std::string("play") + k + ".txt")), recorded);
    }
    check_golden_in("cmovie", "walk_frame2", read_file(dir.file("play2.txt")));
    EXPECT_EQ(full_screen_active, 0);
}

// A map drawn with tiles is recorded with the grids' text glyphs.
TEST_F(recorded_level, map_cells_are_encoded_as_text_glyphs) {
    Term_putch(13 + 3, 3, 0x85, char(0x90));
    Term_putch(2, 3, 0x85, 'x');
    char letters[CMOVIE_ROW_WIDTH + 1], chars[CMOVIE_ROW_WIDTH + 1];
    ASSERT_EQ(cmovie_encode_row(3, letters, chars, sizeof(letters)), 80);
    EXPECT_EQ(std::string(chars).substr(13, 6), "#..@..");
    EXPECT_EQ(letters[13 + 3], 'w');
    // Outside the map area the cell is written as shown.
    EXPECT_EQ(chars[2], 'x');
    EXPECT_EQ(letters[2], COLOR_LETTERS[5]);
    full_screen_active++;
    cmovie_encode_row(3, letters, chars, sizeof(letters));
    full_screen_active--;
    EXPECT_EQ(chars[13 + 3], char(0x90)) << "a full-screen display is written as shown";
    EXPECT_EQ(cmovie_encode_row(99, letters, chars, sizeof(letters)), 0);
    EXPECT_STREQ(chars, "");
}

TEST_F(cmovie_test, malformed_lines_end_the_playback_with_the_screen_restored) {
    const char* const bad_lines[] = {
        "S:",     "S:soon:", "E:3",    "E:3:",    "E:row:ww", "L:3", "L:3:",
        "L::abc", "P:1:2",   "P:1:2:", "P:1:2:x", "P:a:b:c",  "P:1", "P:",
    };
    Term_putstr(0, 4, -1, TERM_GREEN, "before the movie");
    Term_refresh();
    std::string before = term_text(Term);
    for (const char* line : bad_lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(play(std::string("C:\nL:3:drawn\n") + line + "\nL:4:never\n"), -2);
        EXPECT_EQ(term_text(Term), before);
        EXPECT_EQ(full_screen_active, 0);
    }
}

TEST_F(cmovie_test, a_line_without_its_colon_ends_normally) {
    for (const char* movie : {"L:1:shown\nX\nL:2:never\n", "L:1:shown\n#comment\n\nX", "L:1:shown\n"}) {
        SCOPED_TRACE(movie);
        EXPECT_EQ(play(movie), 0);
        EXPECT_EQ(shown_row(1).substr(0, 5), "shown");
        EXPECT_NE(shown_row(2).substr(0, 5), "never");
    }
    EXPECT_EQ(cmovie_play("absent.cmv"), -1);
}

// Rows and cells a file names off the terminal, and lines shorter than a row.
TEST_F(cmovie_test, rows_are_drawn_in_their_colours_and_clipped_to_the_terminal) {
    std::string movie = "C:\n"
                        "L:1:white\n"
                        "E:2:rrrr\n"
                        "E:2:gg\n"
                        "L:2:abcdef\n"
                        "L:3:after\n"
                        "L:99:off the terminal\n"
                        "L:-1:above it\n"
                        "P:200:3:65\n"
                        "P:5:-3:65\n"
                        "P:7:4:90:114\n"
                        "P:8:4:1\n"
                        "L:5:tab\there\n";
    ASSERT_EQ(play(movie), 0);
    EXPECT_EQ(shown_row(1).substr(0, 6), "white ");
    EXPECT_EQ(shown_attr(0, 1), TERM_WHITE);
    EXPECT_EQ(shown_row(2).substr(0, 7), "abcdef ");
    EXPECT_EQ(shown_attr(0, 2), TERM_GREEN);
    EXPECT_EQ(shown_attr(2, 2), TERM_WHITE) << "the second colour line replaced the first whole";
    EXPECT_EQ(shown_attr(70, 2), TERM_WHITE);
    EXPECT_EQ(shown_attr(0, 3), TERM_WHITE) << "colours apply to the next row only";
    EXPECT_EQ(shown_row(4).substr(7, 2), "Z ");
    EXPECT_EQ(shown_attr(7, 4), TERM_RED);
    EXPECT_EQ(shown_row(5).substr(0, 8), "tab here") << "a control character draws a blank";
}

// Negative delays are none, long ones are cut to a minute; '+' and '-' scale them.
TEST_F(cmovie_test, delays_from_the_file_are_bounded) {
    struct delay_case {
        const char* movie;
        const char* keys;
        s32 waited;
    };
    const delay_case cases[] = {
        {"S:-500:\n", "", 0},
        {"S:400:\n", "", 400},
        {"S:99999999999999999999:\n", "", 60000},
        {"S:400:\nS:400:\n", "+", 200 + 200},
        {"S:400:\nS:400:\n", "-", 600 + 600},
    };
    for (const delay_case& c : cases) {
        SCOPED_TRACE(c.movie);
        s32 start = session.backend.clock();
        EXPECT_EQ(play(c.movie, "", c.keys), 0);
        EXPECT_EQ(session.backend.clock() - start, c.waited);
    }
}

// A long delay is waited out in slices, so Escape ends it at once: the first key typed ahead is read by
// the poll before the delay, the Escape after it arrives while the delay runs.
TEST_F(cmovie_test, a_long_delay_still_answers_escape) {
    dir.write("m.cmv", "S:60000:\nL:1:never\n");
    test_keys::type_each(session.backend, "a");
    session.backend.type_text("x", true);
    session.backend.type_text("\x1b", true);
    s32 start = session.backend.clock();
    EXPECT_EQ(cmovie_play("m.cmv"), 0);
    EXPECT_LT(session.backend.clock() - start, 1000);
    EXPECT_NE(shown_row(1).substr(0, 5), "never");
}

TEST_F(cmovie_test, escape_and_step_mode_keys) {
    // Step mode waits at each time step; Escape there ends the movie before the row after it.
    EXPECT_EQ(play("L:1:first\nS:10:\nL:2:second\n", "\x1b", " "), 0);
    EXPECT_EQ(shown_row(1).substr(0, 5), "first");
    EXPECT_NE(shown_row(2).substr(0, 6), "second");
    // 't' in step mode moves on and plays the rest fluidly.
    EXPECT_EQ(play("S:10:\nL:1:one\nS:10:\nL:2:two\n", "t", " "), 0);
    EXPECT_EQ(shown_row(2).substr(0, 3), "two");
    // Escape typed ahead ends a fluid playback at the next line.
    EXPECT_EQ(play("C:\nL:1:none\n", "", "\x1b"), 0);
    EXPECT_NE(shown_row(1).substr(0, 4), "none");
}

TEST_F(cmovie_test, a_text_box_shows_and_waits) {
    EXPECT_EQ(play("B:Look here\nW:\n", "x"), 0);
    EXPECT_EQ(shown_row(0).substr(0, 20), "###Look here###(more");
    EXPECT_EQ(shown_attr(0, 0), TERM_VIOLET);
    EXPECT_EQ(shown_attr(3, 0), TERM_ORANGE);
    EXPECT_EQ(shown_attr(15, 0), TERM_WHITE);
    EXPECT_EQ(session.backend.script_groups_left(), 0u) << "the W: line took the key";
}

// A recording that replaces a file keeps the old one until the movie is complete, and replaces only
// regular files.
TEST_F(cmovie_test, recording_replaces_only_a_whole_regular_file) {
    dir.write("old.cmv", "old movie\n");
    test_keys::type_each(session.backend, "yy");
    ASSERT_EQ(cmovie_record("old.cmv"), 0);
    EXPECT_EQ(read_file(dir.file("old.cmv")), "old movie\n");
    cmovie_stop();
    EXPECT_EQ(read_file(dir.file("old.cmv")).rfind("# Generated by ", 0), 0u);

    test_keys::type_each(session.backend, "ny");
    EXPECT_EQ(cmovie_record("old.cmv"), -1) << "declining to replace";
    EXPECT_EQ(cmovie_mode, CMOVIE_NONE);

    dir.write("folder.cmv/inside", "");
    test_keys::type_each(session.backend, "y");
    EXPECT_EQ(cmovie_record("folder.cmv"), -1) << "a folder is never replaced";
    EXPECT_EQ(read_file(dir.file("folder.cmv/inside")), "");

    test_keys::type_each(session.backend, "n");
    EXPECT_EQ(cmovie_record("new.cmv"), 0);
    EXPECT_EQ(cmovie_mode, CMOVIE_NONE) << "not ready: nothing recorded";
}

namespace {

// A movie's name was joined to the movie folder as typed, so "../" wrote the movie anywhere.
TEST_F(cmovie_test, a_movie_name_leaving_the_movie_folder_is_refused) {
    const std::string cmov = dir.file("cmov") + "/";
    dir.write("cmov/.keep", "");
    OSTVALE_DIR_CMOV = const_cast<char*>(cmov.c_str());
    shown_start();
    struct row {
        const char* name;
        const char* why;
    };
    const row rows[] = {
        {"../escaped", "it names a folder or a hidden file"},
        {"..\\escaped", "it names a folder or a hidden file"},
        {".hidden", "it names a folder or a hidden file"},
        {"sub/x", "it names a folder or a hidden file"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        shown_clear();
        test_keys::type_each(session.backend, std::string(r.name) + "{Return}");
        do_cmd_cmovie();
        EXPECT_EQ(cmovie_mode, CMOVIE_NONE);
        EXPECT_EQ(shown(), (std::vector<std::string>{"'" + std::string(r.name) +
                                                     "' cannot be a cmovie's name: " + r.why + "."}));
    }
    EXPECT_FALSE(std::ifstream(dir.file("escaped.cmv")).good());
    test_keys::type_each(session.backend, "mine{Return}yy");
    do_cmd_cmovie();
    EXPECT_EQ(cmovie_mode, CMOVIE_RECORDING);
    cmovie_stop();
    EXPECT_EQ(read_file(cmov + "mine.cmv").rfind("# Generated by ", 0), 0u);
    shown_stop();
}

} // namespace
