// Reading preference files: folder order, skipped lines, conditions, includes, errors and the sample.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/key_triggers.h"
#include "foundation/keymaps.h"
#include "foundation/memory.h"
#include "gamedata/file_paths.h"
#include "gamedata/options.h"
#include "gamedata/pref_file.h"
#include "gamedata/pref_tables.h"
#include "pref_support.h"
#include "support/shown_messages.h"

namespace {

// Uses misc_attr_table as a trace of which lines were carried out: a line "S:3:1:1" puts 1 in
// entry 3, so entries that stay 0 belong to lines that were skipped. SetUp clears the eight
// entries used and starts recording messages; TearDown has to stop the recording.
class pref_file : public ::testing::Test {
  protected:
    pref_world world;
    void SetUp() override {
        shown_start();
        for (int i = 0; i < 8; i++)
            misc_attr_table[i] = 0;
    }
    void TearDown() override { shown_stop(); }
};

using lines = std::vector<std::string>;

} // namespace

TEST_F(pref_file, the_user_folder_is_read_before_the_pref_folder) {
    world.write_pref("both.prf", "S:1:1:1\nS:2:1:1\n");
    // Has no line for entry 2, so that entry shows whether the other copy was read as well.
    world.write_user("both.prf", "S:1:2:2\n");
    world.write_pref("only.prf", "S:3:3:3\n");
    EXPECT_EQ(process_pref_file("both.prf"), 0);
    EXPECT_EQ(misc_attr_table[1], 2);
    EXPECT_EQ(misc_attr_table[2], 0); // the pref copy was not read
    EXPECT_EQ(process_pref_file("only.prf"), 0);
    EXPECT_EQ(misc_attr_table[3], 3);
    // A file in neither folder gives -1 without any message, which lets callers treat it as
    // optional.
    EXPECT_EQ(process_pref_file("missing.prf"), -1);
    EXPECT_TRUE(shown().empty());
}

TEST_F(pref_file, conditions_skip_lines_until_the_next_condition) {
    world.write_pref("cond.prf", "S:1:1:1\n"
                                 "?:0\n"
                                 "S:2:1:1\n"
                                 "%:never.prf\n"
                                 "X:no_such_option\n"
                                 "?:[FOO]\n"
                                 "S:3:1:1\n"
                                 "?:$UNKNOWN\n"
                                 "S:4:1:1\n"
                                 "?:[EQU $SYS dos]\n"
                                 "S:5:1:1\n"
                                 "?:[EQU $SYS win]\n"
                                 "S:6:1:1\n"
                                 "?:[AND 1\n"
                                 "S:7:1:1\n");
    world.write_pref("never.prf", "S:0:9:9\n");
    // Lines under a false condition are not even checked, so the unknown option there neither
    // fails the file nor shows a message.
    EXPECT_EQ(process_pref_file("cond.prf"), 0);
    // Entry 0 stays 0 because the include of never.prf was skipped, entry 2 falls under "?:0", and
    // entry 5 under a test for "dos" while $SYS is "win". Entries 3, 4 and 7 are set because an
    // unknown operator, an unknown variable and an unclosed bracket give marker texts, and
    // anything other than "0" is true.
    const int want[] = {0, 1, 0, 1, 1, 0, 1, 1};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(misc_attr_table[i], want[i]) << i;
    EXPECT_TRUE(shown().empty());
}

TEST_F(pref_file, the_first_bad_line_ends_the_file_with_two_messages) {
    world.write_pref("bad.prf", "# comment\n"
                                "\n"
                                "  indented lines are skipped\n"
                                "S:1:1:1\n"
                                "X:no_such_option\n"
                                "S:2:1:1\n");
    EXPECT_EQ(process_pref_file("bad.prf"), 1);
    // Lines before the bad one keep their effect; nothing is rolled back.
    EXPECT_EQ(misc_attr_table[1], 1);
    EXPECT_EQ(misc_attr_table[2], 0);
    // The count starts at 0 and includes the comment, the blank line and the indented line, so the
    // option line is number 4.
    EXPECT_EQ(shown(), (lines{"Error 1 in line 4 of file 'bad.prf'.", "Parsing 'X:no_such_option'"}));
}

TEST_F(pref_file, the_message_shows_the_line_as_it_was_written) {
    world.write_pref("cut.prf", "R:1:2:3:4/5\n");
    EXPECT_EQ(process_pref_file("cut.prf"), 1);
    // The refused line appears with its colons and slash in place, so splitting it into fields
    // must not alter the text kept for the message.
    EXPECT_EQ(shown(), (lines{"Error 1 in line 0 of file 'cut.prf'.", "Parsing 'R:1:2:3:4/5'"}));
}

TEST_F(pref_file, includes_are_read_in_place_and_their_errors_do_not_end_the_includer) {
    world.write_pref("outer.prf", "S:1:1:1\n%:inner.prf\nS:3:1:1\n%:missing.prf\nS:4:1:1\n");
    // The included file is in the other folder than its includer, because each include makes its
    // own search of both. Its second line is bad and ends this file, not the outer one.
    world.write_user("inner.prf", "S:2:1:1\nZ:bad\n");
    EXPECT_EQ(process_pref_file("outer.prf"), 0);
    for (int i = 1; i <= 4; i++)
        EXPECT_EQ(misc_attr_table[i], 1) << i;
    EXPECT_EQ(shown(), (lines{"Error 1 in line 1 of file 'inner.prf'.", "Parsing 'Z:bad'"}));

    // A "%:" line given on its own returns the file's result.
    char missing[] = "%:missing.prf";
    // Outside a file nothing swallows the result, so the caller sees -1 for a missing file and 1
    // for one with a bad line.
    EXPECT_EQ(process_pref_line(missing), -1);
    char inner[] = "%:inner.prf";
    EXPECT_EQ(process_pref_line(inner), 1);
}

// Fault held shut: a file that includes itself recursed without end, and one including itself three
// times was read 3^16 times; it is refused at once, a bad line of the file holding the include.
TEST_F(pref_file, a_file_that_includes_itself_is_refused_at_once) {
    for (const char* text :
         {"%:self.prf\nT:again:01\n", "%:self.prf\n%:self.prf\n%:self.prf\nT:again:01\n"}) {
        SCOPED_TRACE(text);
        shown_clear();
        world.write_pref("self.prf", text);
        // Unlike a missing or faulty include, whose result is ignored, an include of a file still
        // being read is itself a bad line and ends the file.
        EXPECT_EQ(process_pref_file("self.prf"), 1);
        // The T line follows the include, so a trigger here would mean that reading went on after
        // the refusal.
        EXPECT_EQ(trigger_defs.count, 0);
        EXPECT_EQ(shown(), (lines{"'self.prf' is already being read, so including it again would never end.",
                                  "Error 1 in line 0 of file 'self.prf'.", "Parsing '%:self.prf'"}));
    }

    // The depth is given back: the next file is read whole.
    shown_clear();
    world.write_pref("plain.prf", "S:5:1:1\n");
    EXPECT_EQ(process_pref_file("plain.prf"), 0);
    EXPECT_EQ(misc_attr_table[5], 1);
}

TEST_F(pref_file, two_files_including_each_other_stop_too) {
    world.write_pref("ping.prf", "%:pong.prf\n");
    world.write_pref("pong.prf", "%:ping.prf\n");
    // pong refuses ping and stops; ping ignores what its include returned.
    EXPECT_EQ(process_pref_file("ping.prf"), 0);
    // The check covers the whole chain of open files, not just the current one: ping is two levels
    // up when pong asks for it.
    EXPECT_EQ(shown(), (lines{"'ping.prf' is already being read, so including it again would never end.",
                              "Error 1 in line 0 of file 'pong.prf'.", "Parsing '%:ping.prf'"}));
}

// Regression: an overlong line ended a preference file as if it were its end.
TEST_F(pref_file, an_overlong_line_is_a_bad_line) {
    world.write_pref("long.prf", "S:5:1:1\nS:6:" + std::string(PREF_LINE_MAX + 10, '1') + "\nS:7:1:1\n");
    EXPECT_EQ(process_pref_file("long.prf"), 1);
    EXPECT_EQ(misc_attr_table[5], 1);
    // Reading stops at the overlong line, so the one after it must not take effect.
    EXPECT_NE(misc_attr_table[7], 1);
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown()[0], "Error 1 in line 1 of file 'long.prf'.");
}

// Numbers past 32 bits were cut to a long's limits and then to the field's width; they are refused.
TEST_F(pref_file, numbers_past_32_bits_are_refused) {
    // Each number would turn into a harmless one if its upper bits were dropped: 4294967301 is
    // 2^32 + 5 and would become 5, 0x100000001 would become 1, and 4294967296 would become 0.
    for (const char* line : {"S:4294967301:1:1", "S:5:0x100000001:1", "C:4294967296:x", "K:1:2:4294967296"}) {
        SCOPED_TRACE(line);
        char copy[64];
        // process_pref_line takes writable text, so the literal is copied first.
        std::snprintf(copy, sizeof copy, "%s", line);
        EXPECT_EQ(process_pref_line(copy), 1);
    }
}

TEST(pref_sample, the_sample_module_pref_file_sets_an_option_and_a_keymap) {
    pref_world world;
    // The folder paths are globals. The old pointers are kept and put back below, after the
    // temporary copies have been released.
    char* user = OSTVALE_DIR_USER;
    char* pref = OSTVALE_DIR_PREF;
    OSTVALE_DIR_USER = string_dup(VYRE_SOURCE_LIB_DIR "/user");
    OSTVALE_DIR_PREF = string_dup(VYRE_SOURCE_LIB_DIR "/pref");
    byte old_quick = quick_messages;
    // Turned off first, so that finding it on afterwards must come from the file.
    quick_messages = FALSE;
    EXPECT_EQ(process_pref_file("pref.prf"), 0);
    EXPECT_EQ(quick_messages, TRUE);
    ASSERT_NE(keymap_table[0][int('j')], nullptr);
    EXPECT_STREQ(keymap_table[0][int('j')], ";2");
    string_release(OSTVALE_DIR_USER);
    string_release(OSTVALE_DIR_PREF);
    OSTVALE_DIR_USER = user;
    OSTVALE_DIR_PREF = pref;
    quick_messages = old_quick;
}
