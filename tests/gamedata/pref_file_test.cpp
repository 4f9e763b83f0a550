// Reading preference files: folder order, skipped lines, conditions, includes, errors and the sample.
#include <gtest/gtest.h>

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
    world.write_user("both.prf", "S:1:2:2\n");
    world.write_pref("only.prf", "S:3:3:3\n");
    EXPECT_EQ(process_pref_file("both.prf"), 0);
    EXPECT_EQ(misc_attr_table[1], 2);
    EXPECT_EQ(misc_attr_table[2], 0); // the pref copy was not read
    EXPECT_EQ(process_pref_file("only.prf"), 0);
    EXPECT_EQ(misc_attr_table[3], 3);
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
    EXPECT_EQ(process_pref_file("cond.prf"), 0);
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
    EXPECT_EQ(misc_attr_table[1], 1);
    EXPECT_EQ(misc_attr_table[2], 0);
    EXPECT_EQ(shown(), (lines{"Error 1 in line 4 of file 'bad.prf'.", "Parsing 'X:no_such_option'"}));
}

TEST_F(pref_file, the_message_shows_the_line_as_it_was_written) {
    world.write_pref("cut.prf", "R:1:2:3:4/5\n");
    EXPECT_EQ(process_pref_file("cut.prf"), 1);
    EXPECT_EQ(shown(), (lines{"Error 1 in line 0 of file 'cut.prf'.", "Parsing 'R:1:2:3:4/5'"}));
}

TEST_F(pref_file, includes_are_read_in_place_and_their_errors_do_not_end_the_includer) {
    world.write_pref("outer.prf", "S:1:1:1\n%:inner.prf\nS:3:1:1\n%:missing.prf\nS:4:1:1\n");
    world.write_user("inner.prf", "S:2:1:1\nZ:bad\n");
    EXPECT_EQ(process_pref_file("outer.prf"), 0);
    for (int i = 1; i <= 4; i++)
        EXPECT_EQ(misc_attr_table[i], 1) << i;
    EXPECT_EQ(shown(), (lines{"Error 1 in line 1 of file 'inner.prf'.", "Parsing 'Z:bad'"}));

    // A "%:" line given on its own returns the file's result.
    char missing[] = "%:missing.prf";
    EXPECT_EQ(process_pref_line(missing), -1);
    char inner[] = "%:inner.prf";
    EXPECT_EQ(process_pref_line(inner), 1);
}

// Fault held shut: a file that includes itself recursed without end.
TEST_F(pref_file, a_file_that_includes_itself_stops_at_the_depth_limit) {
    world.write_pref("self.prf", "%:self.prf\nT:again:01\n");
    EXPECT_EQ(process_pref_file("self.prf"), 0);
    // The innermost file ends at its refused include; each file around it reads on.
    EXPECT_EQ(trigger_defs.count, PREF_INCLUDE_MAX - 1);
    EXPECT_EQ(shown(), (lines{"Error 1 in line 0 of file 'self.prf'.", "Parsing '%:self.prf'"}));

    // The depth is given back: the next file is read whole.
    shown_clear();
    world.write_pref("plain.prf", "S:5:1:1\n");
    EXPECT_EQ(process_pref_file("plain.prf"), 0);
    EXPECT_EQ(misc_attr_table[5], 1);
}

TEST_F(pref_file, two_files_including_each_other_stop_too) {
    world.write_pref("ping.prf", "%:pong.prf\n");
    world.write_pref("pong.prf", "%:ping.prf\n");
    EXPECT_EQ(process_pref_file("ping.prf"), 0);
    EXPECT_EQ(shown().size(), 2u);
}

TEST(pref_sample, the_sample_module_pref_file_sets_an_option_and_a_keymap) {
    pref_world world;
    char* user = OSTVALE_DIR_USER;
    char* pref = OSTVALE_DIR_PREF;
    OSTVALE_DIR_USER = string_dup(VYRE_SOURCE_LIB_DIR "/user");
    OSTVALE_DIR_PREF = string_dup(VYRE_SOURCE_LIB_DIR "/pref");
    byte old_quick = quick_messages;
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
