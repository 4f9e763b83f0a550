// The line editor: defaults, editing keys, the width limit and Tab completion over the named commands.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/colors.h"
#include "foundation/inkey.h"
#include "foundation/line_editor.h"
#include "foundation/macros.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "gamedata/options.h"
#include "objects/cmdline_commands.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"

namespace {

// Drives askfor_aux with scripted keys on a headless terminal and checks the text, the verdict,
// the bells and the screen left behind. A test queues its script, places the cursor, from which
// the editor takes the start of its field, and only then calls the editor. A derived fixture adds
// four named commands and turns on Tab completion, and the last two tests feed the command table
// directly. The command table and input state are globals, so they are cleared around each fixture
// test.
class line_editor : public ::testing::Test {
  protected:
    headless_session session;

    void SetUp() override {
        input_state_reset();
        cmdline_commands_clear();
        ring_bell = TRUE;
        session.backend.set_script_end(headless_script_end::fail);
    }
    void TearDown() override {
        cmdline_commands_clear();
        input_state_reset();
    }
    void keys(const std::string& script) { test_keys::type_each(session.backend, script); }
};

} // namespace

// The width is the smaller of len and the cells left on an 80-column row. From column 70 that is
// 10, so twelve typed letters leave ten and ring twice; from column 76 it is 4, so the default
// abcdefgh comes back as abcd. Tab with completion off rings and also erases a character: ab, Tab,
// c gives ac.
TEST_F(line_editor, edits_from_key_scripts) {
    struct row {
        const char* name;
        int col, len;
        const char* start;
        const char* script;
        const char* result;
        bool accepted;
        int bells;
    } rows[] = {
        {"return keeps the default", 0, 20, "hello", "{Return}", "hello", true, 0},
        {"a typed key replaces the default", 0, 20, "hello", "x{Return}", "x", true, 0},
        {"escape empties the buffer", 0, 20, "hello", "ab{Escape}", "", false, 0},
        {"backspace first erases the default", 0, 20, "hello", "{Backspace}{Return}", "", true, 0},
        {"backspace and delete take back a key", 0, 20, "", "abc{Backspace}\177d{Return}", "ad", true, 0},
        {"a cursor key is swallowed", 0, 20, "", "ab{Left}{Right}c{Return}", "abc", true, 0},
        {"tab without completion rings and takes back", 0, 20, "", "ab{Tab}c{Return}", "ac", true, 1},
        {"a control key rings", 0, 20, "", "a\001b{Return}", "ab", true, 1},
        // An accented letter, as the front ends deliver it, was refused with the bell alone.
        {"a Latin-1 letter is typed", 0, 20, "", "Zo\xe9{Return}", "Zo\xe9", true, 0},
        {"the length limit rings", 0, 3, "", "abcd{Return}", "abc", true, 1},
        {"column 70 leaves 10 cells", 70, 20, "", "abcdefghijkl{Return}", "abcdefghij", true, 2},
        {"a column past 79 counts as 0", 85, 20, "", "abc{Return}", "abc", true, 0},
        {"a default longer than the field is cut", 76, 20, "abcdefgh", "{Return}", "abcd", true, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        char buffer[32];
        std::strcpy(buffer, r.start);
        keys(r.script);
        // The backend's bell count runs on across rows, so only the difference belongs to this
        // row.
        int before = session.backend.beeps();
        move_cursor(3, r.col);
        EXPECT_EQ(askfor_aux(buffer, r.len), r.accepted);
        EXPECT_STREQ(buffer, r.result);
        EXPECT_EQ(session.backend.beeps() - before, r.bells);
        // A leftover group would mean the editor returned early, and it would leak into the next
        // row's input.
        EXPECT_EQ(session.backend.script_groups_left(), 0u);
    }
}

// The sample's preferences make the arrows macros for walking (";4", ";6"): in a text prompt they
// typed those as text.
TEST_F(line_editor, an_arrow_that_triggers_a_macro_types_nothing) {
    // Left arrives as byte 31, x4B and a carriage return, and the macro's trigger has to be that
    // whole sequence.
    ASSERT_EQ(macro_define("\x1Fx4B\r", ";4"), 0);
    ASSERT_EQ(macro_define("\x1Fx4D\r", ";6"), 0);
    char buffer[32] = "";
    keys("ab{Left}{Right}c{Return}");
    move_cursor(3, 0);
    EXPECT_TRUE(askfor_aux(buffer, 20));
    EXPECT_STREQ(buffer, "abc");
    // Outside the editor the same key still walks.
    keys("{Left}");
    EXPECT_EQ(inkey(), ';');
    EXPECT_EQ(inkey(), '4');
    // Drops both arrow macros so that they cannot reach tests that run afterwards.
    macro_table_clear();
}

TEST_F(line_editor, shows_the_default_in_yellow_and_edits_in_white) {
    char buffer[16] = "hello";
    keys("{Return}");
    move_cursor(2, 5);
    askfor_aux(buffer, 10);
    // The backend takes column before row and the terminal's arrays row before column, so both
    // checks look at the first letter, at row 2 and column 5.
    EXPECT_EQ(session.backend.cell(0, 5, 2).attr, TERM_YELLOW) << "the screen while the key was awaited";
    EXPECT_EQ(session.term()->current->attrs[2][5], TERM_WHITE);
    EXPECT_EQ(first_rows(term_text(session.term()), 3), "\n\n     hello");
}

class line_completion : public line_editor {
  protected:
    void SetUp() override {
        // Must come first: the base setup empties the command table and would wipe entries added
        // before it.
        line_editor::SetUp();
        add_cmdline_command("quaff", "q", "Drink a potion");
        add_cmdline_command("quit-game", "Q", "Leave the game");
        add_cmdline_command("quit-now", "Q", nullptr);
        add_cmdline_command("read", "r", "Read a scroll");
        askfor_completion_mode = TRUE;
    }
};

// Completion stops where the matching names part. The text qui fits quit-game and quit-now and
// grows to quit-, while qu also fits quaff and stays as it is; neither that nor an unmatched x
// rings. Tab on an empty field does ring. After rea becomes read, Backspace takes off just the
// last letter.
TEST_F(line_completion, tab_extends_to_the_common_beginning) {
    struct row {
        const char* script;
        const char* result;
        int bells;
    } rows[] = {
        {"qui{Tab}{Return}", "quit-", 0},
        {"r{Tab}{Return}", "read", 0},
        {"qu{Tab}{Return}", "qu", 0},
        {"x{Tab}{Return}", "x", 0},
        {"qui{Tab}g{Return}", "quit-g", 0},
        {"{Tab}{Return}", "", 1},
        {"rea{Tab}{Backspace}{Return}", "rea", 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.script);
        char buffer[31] = "";
        keys(r.script);
        int before = session.backend.beeps();
        move_cursor(0, 9);
        EXPECT_TRUE(askfor_aux(buffer, 30));
        EXPECT_STREQ(buffer, r.result);
        EXPECT_EQ(session.backend.beeps() - before, r.bells);
        // Tab may have opened a list of matches, and returning must undo its save so that both
        // counters balance.
        EXPECT_EQ(screen_save_depth, 0);
        EXPECT_EQ(full_screen_active, 0);
    }
}

// The two matches cover rows 1 and 2 while the keys are awaited, so row 3 of the map stays visible
// below them.
TEST_F(line_completion, lists_the_matches_and_puts_the_screen_back) {
    put_str_white("map row one", 1, 0);
    put_str_white("map row two", 2, 0);
    put_str_white("map row three", 3, 0);
    char buffer[31] = "";
    keys("qui{Tab}{Return}");
    move_cursor(0, 9);
    askfor_aux(buffer, 30);
    EXPECT_EQ(first_rows(screen_text(session.backend), 4),
              "         quit-\nquit-game\nquit-now\nmap row three")
        << "the screen while the last key was awaited";
    EXPECT_EQ(first_rows(term_text(session.term()), 4), "\nmap row one\nmap row two\nmap row three")
        << "the screen saved when the editing began";
}

TEST(cmdline_commands, lines_of_the_preference_files) {
    cmdline_commands_clear();
    add_cmdline_command("quaff", "q", "Drink a potion"); // a character key
    add_cmdline_command("walk", "59", "Walk");           // a number
    add_cmdline_command("zero", "0", "The zero key");    // 0 reads as no number: the character
    add_cmdline_command("bad", "qq", "Refused");         // neither
    add_cmdline_command("hold 'x' now", "x", "Quoted");  // a quoted character stands for itself
    add_cmdline_command("rest", "R", nullptr);           // no help, a different key before: not counted
    // The null help is accepted because the key equals that of the last counted entry, whose help,
    // Quoted, is then shared.
    add_cmdline_command("stay", "x", nullptr);           // overwrites the uncounted entry
    add_cmdline_command(nullptr, "y", "No name");
    add_cmdline_command("nokey", nullptr, "No key");
    struct expect_row {
        const char* name;
        const char* help;
        u16 key;
    } want[] = {
        {"quaff", "Drink a potion", 'q'}, {"walk", "Walk", 59},    {"zero", "The zero key", '0'},
        {"hold x now", "Quoted", 'x'},    {"stay", "Quoted", 'x'},
    };
    // Stops the test on a mismatch, since the loop below runs to cmdline_count and indexes want
    // with it.
    ASSERT_EQ(cmdline_count, int(N_ELEMENTS(want)));
    for (int i = 0; i < cmdline_count; i++) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(cmdline_commands[i].name, want[i].name);
        EXPECT_STREQ(cmdline_commands[i].help, want[i].help);
        EXPECT_EQ(cmdline_commands[i].key, want[i].key);
    }
    EXPECT_EQ(cmdline_commands[cmdline_count].name, nullptr) << "no name ends the table";
    cmdline_commands_clear();
}

TEST(cmdline_commands, a_full_table_takes_no_more) {
    cmdline_commands_clear();
    // One command more than fits: cmd0 to cmd127 are kept and the last is dropped, which ties the
    // limit to 128.
    for (int i = 0; i < CMDLINE_COMMANDS_MAX + 1; i++)
        add_cmdline_command(("cmd" + std::to_string(i)).c_str(), "a", "help");
    EXPECT_EQ(cmdline_count, CMDLINE_COMMANDS_MAX);
    EXPECT_STREQ(cmdline_commands[CMDLINE_COMMANDS_MAX - 1].name, "cmd127");
    cmdline_commands_clear();
}
