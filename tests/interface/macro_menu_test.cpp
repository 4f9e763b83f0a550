// The macro and keymap menu, the keyboard-macro recorder and the "Pref: " command: the menu's screens as
// goldens, the keyset switch, and the macro and keymap dumps read back by the preference interpreter.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "foundation/inkey.h"
#include "foundation/keymaps.h"
#include "foundation/macros.h"
#include "foundation/term.h"
#include "gamedata/file_paths.h"
#include "gamedata/options.h"
#include "gamedata/pref_file.h"
#include "interface/commands.h"
#include "interface/macro_dumps.h"
#include "interface/macro_keys.h"
#include "interface/macro_menu.h"
#include "interface/macro_record.h"
#include "interface/savefile_names.h"
#include "support/golden_picture.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"
#include "support/temp_dir.h"

namespace {

// The keys a front end sends for F1.
const char f1_keys[] = "\x1f"
                       "x3B\r";

struct macro_screens : testing::Test {
    headless_session session;
    temp_dir dir;
    std::string folder = dir.path + "/";
    char* saved_user = OSTVALE_DIR_USER;
    char* saved_pref = OSTVALE_DIR_PREF;
    char saved_name[PLAYER_NAME_SIZE];

    void SetUp() override {
        OSTVALE_DIR_USER = OSTVALE_DIR_PREF = folder.data();
        std::memcpy(saved_name, player_name, sizeof saved_name);
        std::strcpy(player_name, "Tester");
        macro_current_action[0] = '\0';
        shown_start();
    }
    void TearDown() override {
        shown_stop();
        macro_table_clear();
        keymap_table_clear();
        rogue_like_commands = FALSE;
        macro_current_action[0] = '\0';
        std::memcpy(player_name, saved_name, sizeof saved_name);
        OSTVALE_DIR_USER = saved_user;
        OSTVALE_DIR_PREF = saved_pref;
    }
    std::string screen() const { return screen_text(session.backend); }
    bool was_shown(const std::string& message) const {
        for (const std::string& m : shown())
            if (m == message) return true;
        return false;
    }
};

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(macro_screens, create_query_and_remove_a_macro) {
    test_keys::type_each(session.backend, "4");
    test_keys::type_keys(session.backend, "{F1}");
    test_keys::type_each(session.backend, "^a\\e{Return}");
    test_keys::type_each(session.backend, "{Escape}");
    do_cmd_macros();
    int m = macro_lookup_exact(f1_keys);
    ASSERT_GE(m, 0);
    EXPECT_STREQ(macro_table.actions[m], "\x01\x1b");
    EXPECT_TRUE(was_shown("Added a macro."));

    // The query shows the found action; an unknown trigger leaves it as it was.
    std::strcpy(macro_current_action, "zz");
    test_keys::type_each(session.backend, "3");
    test_keys::type_keys(session.backend, "{F1}");
    test_keys::type_each(session.backend, "3q");
    test_keys::type_keys(session.backend, "{Escape}");
    do_cmd_macros();
    EXPECT_STREQ(macro_current_action, "\x01\x1b");
    EXPECT_TRUE(was_shown("Found a macro."));
    EXPECT_TRUE(was_shown("Found no macro."));

    // A removed macro gives the trigger's own keys when the trigger is pressed.
    macro_define("w", "ab");
    test_keys::type_each(session.backend, "5");
    test_keys::type_keys(session.backend, "{F1}");
    test_keys::type_each(session.backend, "5w{Escape}");
    do_cmd_macros();
    EXPECT_STREQ(macro_table.actions[macro_lookup_exact(f1_keys)], f1_keys);
    EXPECT_STREQ(macro_table.actions[macro_lookup_exact("w")], "w");
    test_keys::type_each(session.backend, "wz");
    EXPECT_EQ(inkey(), 'w');
    EXPECT_EQ(inkey(), 'z');
}

TEST_F(macro_screens, the_menu_and_a_query_as_goldens) {
    macro_define(f1_keys, "R&\r");
    test_keys::type_each(session.backend, "{Escape}");
    do_cmd_macros();
    check_golden_in("macros", "menu", screen());
    test_keys::type_each(session.backend, "3");
    test_keys::type_keys(session.backend, "{F1}");
    test_keys::type_each(session.backend, "{Escape}");
    do_cmd_macros();
    check_golden_in("macros", "query", screen());
}

// Keymaps are edited and dumped in the current keyset only.
TEST_F(macro_screens, keymaps_follow_the_rogue_like_option) {
    test_keys::type_each(session.backend, "8xab{Return}{Escape}");
    do_cmd_macros();
    ASSERT_NE(keymap_table[KEYSET_STANDARD][byte('x')], nullptr);
    EXPECT_STREQ(keymap_table[KEYSET_STANDARD][byte('x')], "ab");
    EXPECT_EQ(keymap_table[KEYSET_ROGUE][byte('x')], nullptr);

    rogue_like_commands = TRUE;
    test_keys::type_each(session.backend, "7x8yz{Return}{Escape}");
    do_cmd_macros();
    EXPECT_TRUE(was_shown("Found no keymap."));
    EXPECT_STREQ(keymap_table[KEYSET_ROGUE][byte('y')], "z");
    ASSERT_EQ(dump_keymaps_to_file("keys.prf"), 0);
    std::string text = file_text(dir.file("keys.prf"));
    EXPECT_NE(text.find("A:z\nC:1:y\n"), std::string::npos);
    EXPECT_EQ(text.find("C:0:"), std::string::npos);

    rogue_like_commands = FALSE;
    test_keys::type_each(session.backend, "7x9x{Escape}");
    do_cmd_macros();
    EXPECT_TRUE(was_shown("Found a keymap."));
    EXPECT_TRUE(was_shown("Removed a keymap."));
    EXPECT_EQ(keymap_table[KEYSET_STANDARD][byte('x')], nullptr);
    EXPECT_STREQ(keymap_table[KEYSET_ROGUE][byte('y')], "z");
}

// Define, dump, clear, read back: the same macros and keymaps, for plain keys, front-end sequences,
// bytes from 128 up (a keymap key indexes its table as a byte, never as a negative char) and empty
// actions.
TEST_F(macro_screens, dumps_read_back_give_the_same_macros_and_keymaps) {
    struct row {
        std::string keys;
        std::string action;
    } rows[] = {
        {"a", "b"},
        {f1_keys, "R&\r"},
        {"\x1f"
         "CSAx48\r",
         "\x1b\x1b"
         "ab^\\:"},
        {"\xe9", "\xff\x80q"},
        {"\x80\x81", ""},
        {"\t", "#"},
    };
    for (const row& r : rows)
        ASSERT_EQ(macro_define(r.keys.c_str(), r.action.c_str()), 0);
    const byte keymap_keys[] = {'h', 0x80, 0xE9, 0xFF, '\\'};
    for (byte k : keymap_keys)
        keymap_set_action(KEYSET_STANDARD, k, k == 0xFF ? "" : "\xe0z");
    ASSERT_EQ(dump_macros_to_file("both.prf"), 0);
    ASSERT_EQ(dump_keymaps_to_file("both.prf"), 0);
    EXPECT_EQ(file_text(dir.file("both.prf"))
                  .rfind("\n\n# Automatic macro dump\n\n# Macro '0'\n\nA:b\nP:a\n\n\n", 0),
              0u);
    macro_table_clear();
    keymap_table_clear();
    ASSERT_EQ(process_pref_file("both.prf"), 0);
    for (const row& r : rows) {
        SCOPED_TRACE(test_keys::escaped(r.keys));
        int m = macro_lookup_exact(r.keys.c_str());
        ASSERT_GE(m, 0);
        EXPECT_EQ(test_keys::escaped(macro_table.actions[m]), test_keys::escaped(r.action));
    }
    EXPECT_EQ(macro_table.count, int(sizeof rows / sizeof rows[0]));
    for (byte k : keymap_keys) {
        SCOPED_TRACE(int(k));
        ASSERT_NE(keymap_table[KEYSET_STANDARD][k], nullptr);
        EXPECT_STREQ(keymap_table[KEYSET_STANDARD][k], k == 0xFF ? "" : "\xe0z");
    }
}

// A dump that cannot be written reports no success (here the file's name is taken by a folder).
TEST_F(macro_screens, a_dump_that_fails_says_nothing) {
    ASSERT_EQ(mkdir(dir.file("Tester.prf").c_str(), 0755), 0);
    macro_define("a", "b");
    EXPECT_EQ(dump_macros_to_file("Tester.prf"), -1);
    EXPECT_EQ(dump_keymaps_to_file("Tester.prf"), -1);
    test_keys::type_each(session.backend, "2{Return}6{Return}1{Return}{Escape}");
    do_cmd_macros();
    EXPECT_FALSE(was_shown("Appended macros."));
    EXPECT_FALSE(was_shown("Appended keymaps."));
    EXPECT_TRUE(was_shown("Could not load file!"));
}

// A pasted burst longer than the buffer: the buffer keeps what fits and the rest is read and dropped.
TEST_F(macro_screens, a_trigger_burst_is_held_to_its_buffer) {
    test_keys::type_keys(session.backend, "abcdefghij");
    test_keys::type_each(session.backend, "z");
    char trigger[4];
    read_macro_trigger(trigger, sizeof trigger, false);
    EXPECT_STREQ(trigger, "abc");
    EXPECT_EQ(inkey(), 'z');
}

TEST_F(macro_screens, the_recorder_makes_a_macro_of_the_keys_between_two_presses) {
    do_cmd_macro_record();
    ASSERT_NE(macro_recording, nullptr);
    test_keys::type_each(session.backend, "ab$y");
    test_keys::type_keys(session.backend, "{F2}");
    EXPECT_EQ(inkey(), 'a');
    EXPECT_EQ(inkey(), 'b');
    EXPECT_EQ(inkey(), '$'); // the record command's own key, read by the command reader
    do_cmd_macro_record();
    EXPECT_EQ(macro_recording, nullptr);
    int m = macro_lookup_exact("\x1f"
                               "x3C\r");
    ASSERT_GE(m, 0);
    EXPECT_STREQ(macro_table.actions[m], "ab");
    EXPECT_TRUE(was_shown(
        "Added a macro 'ab', if you want it to stay permanently press @ now and dump macros to a file."));

    // Pressed again at once: an empty macro.
    do_cmd_macro_record();
    test_keys::type_each(session.backend, "$yq");
    EXPECT_EQ(inkey(), '$');
    do_cmd_macro_record();
    m = macro_lookup_exact("q");
    ASSERT_GE(m, 0);
    EXPECT_STREQ(macro_table.actions[m], "");
}

// A recording started without any key (by a script or a keymap) drops nothing before its start.
TEST_F(macro_screens, finishing_an_empty_recording_drops_nothing) {
    macro_record_start();
    test_keys::type_each(session.backend, "n");
    macro_record_finish();
    EXPECT_EQ(macro_recording, nullptr);
    EXPECT_EQ(macro_table.count, 0);
}

TEST_F(macro_screens, the_pref_command_applies_one_line) {
    test_keys::type_each(session.backend, "Y:rogue_like_commands{Return}");
    do_cmd_pref();
    EXPECT_EQ(rogue_like_commands, TRUE);
    test_keys::type_each(session.backend, "A:xyz{Return}");
    do_cmd_pref();
    test_keys::type_each(session.backend, "P:q{Return}");
    do_cmd_pref();
    int m = macro_lookup_exact("q");
    ASSERT_GE(m, 0);
    EXPECT_STREQ(macro_table.actions[m], "xyz");
}

} // namespace
