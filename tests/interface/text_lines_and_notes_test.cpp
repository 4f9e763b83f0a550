// The text line readers over small files, and the notes file's lines and banners.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "cave/level_state.h"
#include "foundation/game_time.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/file_paths.h"
#include "gamedata/options.h"
#include "interface/notes.h"
#include "interface/savefile_names.h"
#include "interface/text_line_readers.h"
#include "monsters/monster_type.h"
#include "support/temp_dir.h"

namespace {

// Writes small files into a temporary folder, runs the line readers and the note writer on them,
// and checks the text that comes back. Set-up points the global file and note directories at that
// folder and seeds the random draws. Those globals point into the folder string's own buffer, so
// the string must stay unchanged until tear-down puts the old pointers back.
struct text_files : testing::Test {
    temp_dir dir;
    char* saved_file = nullptr;
    char* saved_note = nullptr;
    std::string folder;
    void SetUp() override {
        folder = dir.path + "/";
        saved_file = OSTVALE_DIR_FILE;
        saved_note = OSTVALE_DIR_NOTE;
        OSTVALE_DIR_FILE = folder.data();
        OSTVALE_DIR_NOTE = folder.data();
        rand_seed_state(3);
    }
    void TearDown() override {
        OSTVALE_DIR_FILE = saved_file;
        OSTVALE_DIR_NOTE = saved_note;
        savefile_base[0] = savefile_path[0] = '\0';
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir.file(name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(text_files, a_counted_file_gives_each_entry_about_equally) {
    dir.write("two.txt", "2\nfirst\nsecond\n");
    int first = 0, second = 0;
    for (int i = 0; i < 400; i++) {
        char out[TEXT_LINE_SIZE];
        ASSERT_EQ(get_rnd_line("two.txt", out), 0);
        first += std::string(out) == "first";
        second += std::string(out) == "second";
    }
    // The sum shows that each draw gave one of the two entries, and never the count line. With
    // about 200 expected for each, the bound of 150 leaves wide room for chance.
    EXPECT_EQ(first + second, 400);
    EXPECT_GT(first, 150);
    EXPECT_GT(second, 150);
}

TEST_F(text_files, counted_file_failures_leave_the_text_empty) {
    struct row { const char* name; const char* bytes; };
    const row rows[] = {
        {"short.txt", "9\nonly\n"},   // the count is larger than the lines (fails for most draws)
        {"empty.txt", ""},
        {"negative.txt", "-4\na\nb\n"},
        {"words.txt", "many\na\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        dir.write(r.name, r.bytes);
        int failures = 0;
        // In "short.txt" a draw can still land on the one real line, about one time in nine, so
        // several seeds are tried and one failure is enough. The other files have no usable count.
        for (u32 seed = 1; seed < 20; seed++) {
            rand_seed_state(seed);
            // The old text proves that a failing call empties the buffer and does not just leave
            // it alone.
            char out[TEXT_LINE_SIZE] = "stale";
            if (get_rnd_line(r.name, out) != 0) {
                failures++;
                EXPECT_STREQ(out, "");
            }
        }
        EXPECT_GT(failures, 0);
    }
    char out[TEXT_LINE_SIZE] = "stale";
    EXPECT_EQ(get_rnd_line("missing.txt", out), -1);
    EXPECT_STREQ(out, "");
}

TEST_F(text_files, numbered_lines) {
    dir.write("names.txt", "3\nzero\none\ntwo\n");
    char out[TEXT_LINE_SIZE];
    // Entries count from 0 after the first line, so -1 gives the count line itself, 2 the last
    // entry and 3 runs past the end.
    ASSERT_NE(get_line("names.txt", folder.c_str(), out, -1), nullptr);
    EXPECT_STREQ(out, "3");
    ASSERT_NE(get_line("names.txt", folder.c_str(), out, 2), nullptr);
    EXPECT_STREQ(out, "two");
    EXPECT_EQ(get_line("names.txt", folder.c_str(), out, 3), nullptr);
    EXPECT_EQ(get_line("none.txt", folder.c_str(), out, 0), nullptr);
}

TEST_F(text_files, race_lines_with_the_afraid_block) {
    // A section has one or more "N:" lines, a count with its calm lines, then a count with its
    // afraid lines. "N:7" directly followed by "N:8" makes both races share what comes after.
    dir.write("speak.txt", "N:4\n1\nfour speaks\n1\nfour trembles\n"
                           "N:7\nN:8\n2\ncalm one\ncalm two\n1\nscared\n");
    monster_type m{};
    char out[TEXT_LINE_SIZE];
    m.r_idx = 8;
    ASSERT_EQ(get_rnd_race_line("speak.txt", &m, out), 0);
    EXPECT_EQ(std::string(out).rfind("calm", 0), 0u);
    // Any nonzero fear switches to the second block. It stays set for the checks below, so race 7
    // also gives "scared".
    m.monfear = 3;
    ASSERT_EQ(get_rnd_race_line("speak.txt", &m, out), 0);
    EXPECT_STREQ(out, "scared");
    m.r_idx = 7; // shares the section with 8
    ASSERT_EQ(get_rnd_race_line("speak.txt", &m, out), 0);
    EXPECT_STREQ(out, "scared");
    m.r_idx = 5;
    EXPECT_EQ(get_rnd_race_line("speak.txt", &m, out), -1);
    EXPECT_STREQ(out, "");
}

// The notes file is named from the savefile's whole name: cut to eight characters, "Aragornish" and
// "Aragornite" shared one diary.
TEST_F(text_files, note_lines_and_the_file_name) {
    savefile_name_set("Aragornish");
    s32 saved_turn = turn;
    s16 saved_level = dun_level;
    // Turn 0 stands at GAME_TIME_START on the clock, so a day less that offset reaches the next
    // midnight.
    turn = GAME_TURNS_DAY - GAME_TIME_START + 7 * GAME_TURNS_MINUTE; // hour 0, minute 7 of the second day
    dun_level = 0;
    add_note(std::string(80, 'n').c_str(), ' ');
    dun_level = 3;
    depth_in_feet = TRUE;
    add_note("a unique", 'U');
    depth_in_feet = FALSE;
    add_note("plain", 'L');
    add_note_type(5);
    turn = saved_turn;
    dun_level = saved_level;
    // read() gives an empty string for a file that does not exist, so this shows nothing was
    // written under the shortened name.
    EXPECT_EQ(read("Aragorni.nte"), "");
    std::string text = read("Aragornish.nte");
    std::istringstream lines(text);
    std::string l1, l2, l3, rest;
    std::getline(lines, l1);
    std::getline(lines, l2);
    std::getline(lines, l3);
    EXPECT_EQ(l1.substr(0, 8), "12:07 AM");
    EXPECT_EQ(l1.substr(20, 10), "   Town  :");
    // The 80 letters are cut to 60, after a 21-column time stamp, a 6-column depth and 4 columns
    // for the kind letter with its spacing and colon.
    EXPECT_EQ(l1.size(), 21u + 6 + 4 + 60);
    // Level 3 is shown as 150 feet, 50 to a level; the next note has the option off and shows "Lev
    // 3" in the same six columns.
    EXPECT_EQ(l2.substr(21), " 150ft U: a unique");
    EXPECT_EQ(l3.substr(21), "Lev  3 L: plain");
    EXPECT_FALSE(std::getline(lines, rest)); // kind 5 wrote nothing
}

TEST_F(text_files, session_banners) {
    std::snprintf(savefile_base, SAVEFILE_BASE_SIZE, "%s", "hero");
    add_note_type(NOTE_ENTER_DUNGEON);
    add_note_type(NOTE_SAVE_GAME);
    std::string text = read("hero.nte");
    // A position of 0 means the file opens with the banner. The session end is then found in the
    // same file, so the second note was appended.
    EXPECT_EQ(text.rfind(std::string(48, '=') + "\nNew session start: ", 0), 0u);
    EXPECT_NE(text.find("\n\nSession end: "), std::string::npos);
}

} // namespace
