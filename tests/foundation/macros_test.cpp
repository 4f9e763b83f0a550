// The macro table's look-ups and keymap directions in both keysets.
#include <gtest/gtest.h>

#include "foundation/keymaps.h"
#include "foundation/macros.h"
#include "gamedata/options.h"

// Checks macro look-ups against a fixed table of overlapping triggers, and the directions that
// keymaps give in both keysets. The fixture defines four macros in an order the tests rely on,
// since look-ups return table indexes: ab is 0, a is 1, abc is 2 and b is 3. Macros, keymaps and
// the keyset option are globals, so TearDown puts them back.
class macro_tables : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(macro_define("ab", "X"), 0);
        ASSERT_EQ(macro_define("a", "Y"), 0);
        ASSERT_EQ(macro_define("abc", "Z"), 0);
        ASSERT_EQ(macro_define("b", "W"), 0);
    }
    void TearDown() override {
        macro_table_clear();
        keymap_table_clear();
        rogue_like_commands = FALSE;
    }
};

// Starting finds the first trigger that begins with the keys, equal or longer, and longer wants a
// strictly longer one: for ab they give 0 and 2. Ready looks the other way, for the longest
// trigger that the keys begin with, so abx yields ab at 0 although a fits too.
TEST_F(macro_tables, lookups) {
    struct row {
        const char* keys;
        int exact, starting, longer, ready;
    } rows[] = {
        {"a", 1, 0, 0, 1},       {"ab", 0, 0, 2, 0},    {"abc", 2, 2, -1, 2}, {"abx", -1, -1, -1, 0},
        {"abcd", -1, -1, -1, 2}, {"c", -1, -1, -1, -1}, {"", -1, -1, -1, -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.keys);
        EXPECT_EQ(macro_lookup_exact(r.keys), r.exact);
        EXPECT_EQ(macro_lookup_starting(r.keys), r.starting);
        EXPECT_EQ(macro_lookup_longer(r.keys), r.longer);
        EXPECT_EQ(macro_lookup_ready(r.keys), r.ready);
    }
}

TEST_F(macro_tables, define_replaces_an_action_and_marks_first_keys) {
    EXPECT_EQ(macro_define("ab", "Q"), 0);
    EXPECT_EQ(macro_table.count, 4);
    EXPECT_STREQ(macro_table.actions[0], "Q");
    EXPECT_TRUE(macro_table.first_key[byte('a')]);
    EXPECT_TRUE(macro_table.first_key[byte('b')]);
    EXPECT_FALSE(macro_table.first_key[byte('c')]);
    EXPECT_EQ(macro_define(nullptr, "x"), -1);
    EXPECT_EQ(macro_define("x", nullptr), -1);
    EXPECT_EQ(macro_define("", "x"), -1);
}

TEST_F(macro_tables, a_full_table_refuses_new_macros) {
    char trigger[3] = {'\x1f', 0, 0};
    for (int i = macro_table.count; i < MACRO_MAX; i++) {
        // A second byte of its own keeps each definition new instead of replacing an earlier one.
        trigger[1] = char(1 + i);
        ASSERT_EQ(macro_define(trigger, "z"), 0) << i;
    }
    EXPECT_EQ(macro_define("new", "z"), -1);
    EXPECT_EQ(macro_table.count, MACRO_MAX);
    EXPECT_EQ(macro_lookup_exact("new"), -1);
    EXPECT_EQ(macro_define("ab", "still replaceable"), 0);
}

// A digit is its own direction, except 5, which gives 0. Another key needs an action such as ;7 in
// the current keyset; R5 is no such action, so x gives 0.
TEST_F(macro_tables, keymap_directions_in_both_keysets) {
    keymap_set_action(KEYSET_STANDARD, 'y', ";7");
    keymap_set_action(KEYSET_ROGUE, 'y', ";9");
    keymap_set_action(KEYSET_ROGUE, 'k', ";8");
    keymap_set_action(KEYSET_STANDARD, 'x', "R5");
    struct row {
        char key;
        bool rogue;
        int dir;
    } rows[] = {
        {'5', false, 0}, {'3', false, 3}, {'y', false, 7}, {'y', true, 9},  {'k', true, 8},
        {'k', false, 0}, {'x', false, 0}, {'q', false, 0}, {'0', false, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(1, r.key) + (r.rogue ? " rogue" : " standard"));
        rogue_like_commands = r.rogue;
        EXPECT_EQ(keymap_current_set(), r.rogue ? KEYSET_ROGUE : KEYSET_STANDARD);
        EXPECT_EQ(get_keymap_dir(r.key), r.dir);
    }
    EXPECT_EQ(keymap_set_action(2, 'a', "x"), -1);
    keymap_set_action(KEYSET_STANDARD, 'y', nullptr);
    EXPECT_EQ(keymap_table[KEYSET_STANDARD][byte('y')], nullptr);
}
