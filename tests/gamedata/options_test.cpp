// The option table: every row against the golden list, defaults into the words, and back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "gamedata/options.h"

namespace {
// Checks the option tables against a golden text, the copying from option words to variables, and
// the look-up by name. Tables have no stored length: a row with a null description ends them, so
// dump_rows and the row count both stop there.
void dump_rows(std::ostringstream& out, const option_type* table) {
    for (const option_type* op = table; op->description; op++)
        out << int(op->page) << ' ' << int(op->bit) << ' ' << op->name << ' ' << (op->default_value ? "yes" : "no")
            << ' ' << op->description << '\n';
}
}  // namespace

TEST(options, tables_match_the_golden_list) {
    std::ostringstream got;
    // The golden text holds the three tables in this order, so changing the order of the calls
    // breaks the match.
    dump_rows(got, option_info);
    dump_rows(got, cheat_info);
    dump_rows(got, autosave_info);
    std::ifstream in(VYRE_TEST_DATA_DIR "/option_table.golden");
    std::stringstream want;
    want << in.rdbuf();
    EXPECT_EQ(got.str(), want.str());

    int rows = 0;
    for (const option_type* op = option_info; op->description; op++) rows++;
    EXPECT_EQ(rows, 103);
}

TEST(options, defaults_reach_words_and_variables) {
    option_words_init();
    EXPECT_TRUE(option_words[1] & (1u << 1));    // quick_messages
    EXPECT_FALSE(option_words[1] & (1u << 0));   // rogue_like_commands
    EXPECT_TRUE(option_masks[2] & (1u << 21));   // disturb_detect sits apart from the other page-2 bits
    EXPECT_TRUE(option_masks[4] & (1u << 17));   // avoid_shimmer
    EXPECT_TRUE(option_masks[3] & (1u << 19));   // monster_lite
    EXPECT_TRUE(option_masks[6] & (1u << 17));   // point_based
    for (int bit : {0, 4, 9, 12, 15}) EXPECT_FALSE(option_masks[6] & (1u << bit)) << bit;

    // Both variables first get the opposite of their defaults, so the checks pass only if the
    // words overwrite them.
    quick_messages = FALSE;
    rogue_like_commands = TRUE;
    option_vars_from_words();
    EXPECT_EQ(quick_messages, TRUE);
    EXPECT_EQ(rogue_like_commands, FALSE);

    // With its bit cleared in word 2, disturb_detect must turn off: the word decides, not the
    // default.
    option_words[2] &= ~(1u << 21);
    option_vars_from_words();
    EXPECT_EQ(disturb_detect, FALSE);
}

TEST(options, find_by_exact_name) {
    ASSERT_NE(option_find("auto_more"), nullptr);
    // The row holds the address of the variable itself.
    EXPECT_EQ(option_find("auto_more")->value, &auto_more);
    EXPECT_EQ(option_find("AUTO_MORE"), nullptr);
    EXPECT_EQ(option_find("auto_mor"), nullptr);
    EXPECT_EQ(option_find("cheat_peek"), nullptr);  // the cheats are not switched by name
}
