// The options screens: each page as a golden, the read-only birth page, the cheats' mark in noscore,
// the autosave period, the two numeric loops, and the dump read back by the preference interpreter.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/term.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "gamedata/file_paths.h"
#include "gamedata/options.h"
#include "gamedata/pref_file.h"
#include "interface/option_dump.h"
#include "interface/option_settings.h"
#include "interface/options_menu.h"
#include "interface/savefile_names.h"
#include "interface/window_flags.h"
#include "magic/projection.h"
#include "support/golden_picture.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"
#include "support/temp_dir.h"

namespace {

// Runs the options screens on scripted keys in a headless session, with the user and preference
// folders both set to one temporary folder, so that a dump written by a test is found again by the
// preference interpreter. Keys are queued before a menu is called, and each script ends in Escape
// so that the menu's loop returns. Options and window flags are global, so they are saved before
// each test and put back after it.
struct options_screens : testing::Test {
    headless_session session;
    temp_dir dir;
    // Built from dir, so it must be declared after it; the folder globals point into this string,
    // which must not change during a test.
    std::string folder = dir.path + "/";
    char* saved_user = OSTVALE_DIR_USER;
    char* saved_pref = OSTVALE_DIR_PREF;
    std::vector<byte> saved_values;
    u32 saved_flags[WINDOW_FLAG_WINDOWS];

    void SetUp() override {
        OSTVALE_DIR_USER = OSTVALE_DIR_PREF = folder.data();
        // The table ends at an entry with a null value pointer. Values are saved in table order,
        // and TearDown relies on the same order to put them back.
        for (option_type* op = option_info; op->value; op++)
            saved_values.push_back(*op->value);
        std::copy(window_flag, window_flag + WINDOW_FLAG_WINDOWS, saved_flags);
        option_words_init();
        option_vars_from_words();
        for (option_type* op = cheat_info; op->value; op++)
            *op->value = FALSE;
    }
    void TearDown() override {
        size_t i = 0;
        for (option_type* op = option_info; op->value; op++)
            *op->value = saved_values[i++];
        std::copy(saved_flags, saved_flags + WINDOW_FLAG_WINDOWS, window_flag);
        OSTVALE_DIR_USER = saved_user;
        OSTVALE_DIR_PREF = saved_pref;
        noscore = 0;
        autosave_freq = 0;
        delay_factor = 0;
        hp_warn_level = 0;
    }
    std::string screen() const { return screen_text(session.backend); }
};

TEST_F(options_screens, every_page_as_a_golden) {
    struct row {
        const char* golden;
        // The lambdas capture nothing, so they convert to plain function pointers, and screens
        // with different arguments share one loop.
        void (*show)();
    } rows[] = {
        {"page_1", [] { do_cmd_options_aux(1, "User Interface Options"); }},
        {"page_2", [] { do_cmd_options_aux(2, "Disturbance Options"); }},
        {"page_3", [] { do_cmd_options_aux(3, "Game-Play Options"); }},
        {"page_4", [] { do_cmd_options_aux(4, "Efficiency Options"); }},
        {"page_5", [] { do_cmd_options_aux(5, "Vyre Options"); }},
        {"page_6", [] { do_cmd_options_aux(6, "Birth Options(read only)", true); }},
        {"cheats", [] { do_cmd_cheat_options("Cheaters never win"); }},
        {"autosave", [] { do_cmd_autosave_options("Autosave"); }},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.golden);
        test_keys::type_each(session.backend, "2{Escape}");
        c.show();
        check_golden_in("options", c.golden, screen());
    }
    test_keys::type_each(session.backend, "{Escape}");
    do_cmd_options();
    check_golden_in("options", "menu", screen());
}

// 'y' and 'n' neither change a birth option nor move the cursor; RETURN still moves it.
TEST_F(options_screens, the_birth_page_is_read_only) {
    byte before = maximize;
    test_keys::type_each(session.backend, "nny{Return}{Escape}");
    do_cmd_options_aux(6, "Birth Options(read only)", true);
    EXPECT_EQ(maximize, before);
    // The cursor starts on row 2 and the one Return takes it to row 3; had 'n' or 'y' moved it
    // too, it would be further down.
    EXPECT_EQ(session.backend.cursor_of(0).y, 3);
}

TEST_F(options_screens, a_cheat_set_marks_noscore_and_unsetting_keeps_the_mark) {
    test_keys::type_each(session.backend, "2222y{Escape}");
    do_cmd_cheat_options("Cheaters never win");
    EXPECT_EQ(cheat_know, TRUE);
    EXPECT_EQ(noscore, 4);
    // Four steps down reach cheat_know again; 'n' clears it and moves to the next row, so 'y' sets
    // cheat_live.
    test_keys::type_each(session.backend, "2222ny{Escape}");
    do_cmd_cheat_options("Cheaters never win");
    EXPECT_EQ(cheat_know, FALSE);
    EXPECT_EQ(cheat_live, TRUE);
    // In binary 100 | 101 is 101, so noscore is 5.
    EXPECT_EQ(noscore, 4 | 5);
}

TEST_F(options_screens, the_autosave_period_cycles) {
    // The closing 0 makes the last pair check the wrap from 25000; the loop stops one short
    // because it reads cycle[i + 1].
    const s16 cycle[] = {0, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 25000, 0};
    for (size_t i = 0; i + 1 < sizeof cycle / sizeof cycle[0]; i++)
        EXPECT_EQ(next_autosave_freq(cycle[i]), cycle[i + 1]) << cycle[i];
    // A value that is not in the cycle, between two steps or negative, starts it again at 0.
    EXPECT_EQ(next_autosave_freq(75), 0);
    EXPECT_EQ(next_autosave_freq(-50), 0);

    autosave_freq = 75;
    // From 75 the three keys give 0, 50 and 100; either case of the letter works.
    test_keys::type_each(session.backend, "fFF{Escape}");
    do_cmd_autosave_options("Autosave");
    EXPECT_EQ(autosave_freq, 100);
    EXPECT_NE(screen().find("Timed autosave frequency: every 100 turns"), std::string::npos);
}

// A digit sets the value, another key rings the bell and changes nothing, Escape accepts.
TEST_F(options_screens, the_delay_and_hitpoint_loops) {
    byte saved_bell = ring_bell;
    ring_bell = TRUE;
    int beeps = session.backend.beeps();
    // The first two Escapes each leave a numeric loop for the menu, and the third leaves the menu.
    // Only 'x' is refused, hence one beep.
    test_keys::type_each(session.backend, "d5x{Escape}h7{Escape}{Escape}");
    do_cmd_options();
    ring_bell = saved_bell;
    EXPECT_EQ(delay_factor, 5);
    EXPECT_EQ(hp_warn_level, 7);
    EXPECT_EQ(session.backend.beeps(), beeps + 1);
}

// A file that cannot be opened gives an empty string, so a check that some text is absent means
// something only beside one that finds text.
std::string file_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every option and window flag comes back from the dump, page 7 included; birth options are not dumped.
TEST_F(options_screens, a_dump_read_back_gives_the_same_options_and_window_flags) {
    rogue_like_commands = TRUE;
    testing_stack = FALSE;
    easy_tunnel = TRUE;
    std::fill(window_flag, window_flag + WINDOW_FLAG_WINDOWS, 0u);
    // 0x41 is bits 0 and 6, which gives the line W:1:6:1 below; 0x200 is bit 9 alone, so bit 15 of
    // window 7 is written as 0.
    window_flag[1] = 0x41;
    window_flag[7] = 0x200;
    std::vector<byte> dumped;
    for (option_type* op = option_info; op->value; op++)
        dumped.push_back(*op->value);
    ASSERT_EQ(dump_options_to_file("dump.prf"), 0);
    std::string text = file_text(dir.file("dump.prf"));
    // rfind with position 0 matches only at the start, so this tests how the file begins.
    EXPECT_EQ(
        text.rfind("\n\n# Automatic option dump\n\n# Option 'Rogue-like commands'\nY:rogue_like_commands\n\n",
                   0),
        0u);
    EXPECT_NE(text.find("# Option 'Allow objects to stack on floor'\nX:testing_stack\n\n"),
              std::string::npos);
    EXPECT_NE(text.find("# Window 'Mirror', Flag 'Display messages'\nW:1:6:1\n\n"), std::string::npos);
    EXPECT_NE(text.find("# Window 'Term-7', Flag 'Display borg status'\nW:7:15:0\n\n"), std::string::npos);
    EXPECT_EQ(text.find("maximize"), std::string::npos);

    // Each dumped option is flipped, so the old value can come only from the file. Page 6 is left
    // alone because nothing in the dump would restore it.
    for (option_type* op = option_info; op->value; op++)
        if (op->page != 6) *op->value = !*op->value;
    u32 named = 0;
    for (int b = 0; b < WINDOW_FLAG_BITS; b++)
        if (window_flag_desc[b]) named |= 1u << b;
    // With all the named flags set, the expected values return only if the dump's zero lines clear
    // flags as well.
    std::fill(window_flag, window_flag + WINDOW_FLAG_WINDOWS, named);
    ASSERT_EQ(process_pref_file("dump.prf"), 0);
    size_t i = 0;
    // The index advances in the loop header, so skipping a birth option keeps it in step with
    // dumped, which holds those too.
    for (option_type* op = option_info; op->value; op++, i++) {
        if (op->page == 6) continue;
        EXPECT_EQ(*op->value, dumped[i]) << op->name;
    }
    EXPECT_EQ(window_flag[1], 0x41u);
    EXPECT_EQ(window_flag[7], 0x200u);
    EXPECT_EQ(window_flag[2], 0u);

    // A second dump appends to the first.
    ASSERT_EQ(dump_options_to_file("dump.prf"), 0);
    EXPECT_EQ(file_text(dir.file("dump.prf")).rfind(text, 0), 0u);
}

TEST_F(options_screens, a_dump_with_only_the_main_window_has_no_window_lines) {
    term_type* subs[TERM_WINDOWS_MAX];
    for (int w = 1; w < TERM_WINDOWS_MAX; w++)
        subs[w] = term_windows[w], term_windows[w] = nullptr;
    int result = dump_options_to_file("main.prf");
    // The windows are put back before the ASSERT, which would leave the test at once on failure.
    for (int w = 1; w < TERM_WINDOWS_MAX; w++)
        term_windows[w] = subs[w];
    ASSERT_EQ(result, 0);
    std::string text = file_text(dir.file("main.prf"));
    EXPECT_EQ(text.find("W:"), std::string::npos);
    EXPECT_NE(text.find("Y:use_color"), std::string::npos);
}

// Not only a failed open: a file that cannot be read whole or written reports "Failed!" and stays.
TEST_F(options_screens, a_dump_that_cannot_be_written_says_failed) {
    // Writing a file inside makes folder.prf a folder, so it cannot be opened as a dump.
    dir.write("folder.prf/inside", "x");
    EXPECT_EQ(dump_options_to_file("folder.prf"), -1);
    std::string gone = folder + "missing/";
    OSTVALE_DIR_USER = gone.data();
    EXPECT_EQ(dump_options_to_file("dump.prf"), -1);
    // The global must stop pointing into gone before that string is destroyed at the end of the
    // test.
    OSTVALE_DIR_USER = folder.data();

    shown_start();
    std::strcpy(savefile_base, "hero");
    // The first dump is given the folder's name and fails; the second accepts the offered name,
    // hero.prf, made from savefile_base.
    test_keys::type_each(session.backend, "Ufolder.prf{Return}U{Return}{Escape}");
    do_cmd_options();
    std::vector<std::string> said = shown();
    shown_stop();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], "Failed!");
    EXPECT_EQ(said[1], "Done.");
    EXPECT_NE(file_text(dir.file("hero.prf")).find("Y:use_color"), std::string::npos);
}

} // namespace
