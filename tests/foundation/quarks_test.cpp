// Quarks: one number per distinct text, 0 once the table is full, the empty entry for bad numbers.
#include <gtest/gtest.h>

#include <string>

#include "foundation/quarks.h"

// Texts are added to the shared quark table and read back by number, with the table emptied before
// and after each test because it is global and would otherwise shift the numbers.
class quarks : public ::testing::Test {
  protected:
    void SetUp() override { quark_reset(); }
    void TearDown() override { quark_reset(); }
};

TEST_F(quarks, equal_texts_share_one_number_and_read_back) {
    s16 good = quark_add("good");
    s16 bad = quark_add("bad");
    EXPECT_GT(good, 0);
    EXPECT_NE(good, bad);
    EXPECT_EQ(quark_add("good"), good);
    EXPECT_STREQ(quark_str(good), "good");
    EXPECT_STREQ(quark_str(bad), "bad");
}

TEST_F(quarks, the_stored_text_is_a_copy) {
    char text[] = "cursed";
    s16 q = quark_add(text);
    // Changing the caller's buffer after the call must not reach the stored text.
    text[0] = 'C';
    EXPECT_STREQ(quark_str(q), "cursed");
}

TEST_F(quarks, a_full_table_gives_zero_for_new_texts_but_finds_old_ones) {
    // Numbers are handed out in order from 1, so the last is QUARK_MAX - 1; 0 is kept to mean no
    // text.
    for (int i = 1; i < QUARK_MAX; i++) {
        ASSERT_EQ(quark_add(("text " + std::to_string(i)).c_str()), i);
    }
    EXPECT_EQ(quark_add("one too many"), 0);
    EXPECT_EQ(quark_add("text 767"), 767);
    EXPECT_STREQ(quark_str(0), "");
}

TEST_F(quarks, out_of_range_numbers_give_the_empty_entry) {
    s16 q = quark_add("on sale");
    // Here q + 1 is the first number not yet handed out, and 40000 does not fit in an s16.
    for (int i : {0, -1, -32768, q + 1, QUARK_MAX, 40000}) {
        SCOPED_TRACE(i);
        ASSERT_NE(quark_str(i), nullptr);
        EXPECT_STREQ(quark_str(i), "");
    }
    EXPECT_EQ(quark_add(nullptr), 0);
}
