// Memory blocks and the string predicates.
#include <gtest/gtest.h>

#include "foundation/memory.h"

// Exercises block and string allocation at its edges, zero sizes and null pointers, and then two
// string predicates.
TEST(memory, acquire_zero_is_null_and_release_zero_leaves_block) {
    EXPECT_EQ(mem_acquire(0), nullptr);
    void* p = mem_acquire(16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(mem_release(p, 0), nullptr); // size 0: the block is left alone
    EXPECT_EQ(mem_release(p, 16), nullptr);
}

TEST(memory, string_dup_and_predicates) {
    char* s = string_dup("orc");
    EXPECT_STREQ(s, "orc");
    EXPECT_EQ(string_release(s), 0);
    EXPECT_EQ(string_dup(nullptr), nullptr);
    EXPECT_EQ(string_release(nullptr), 0);
    EXPECT_TRUE(string_equal("a", "a"));
    EXPECT_FALSE(string_equal("a", "b"));
    EXPECT_TRUE(string_ends_with("k_info.txt", ".txt"));
    // The ending is longer than the text, so a comparison from the end must not start before the
    // text's first character.
    EXPECT_FALSE(string_ends_with("x", "long tail"));
}
