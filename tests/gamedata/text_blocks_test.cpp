// Name and text blocks: offsets, joining, the capacity test and the finished size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/datafile.h"
#include "gamedata/text_blocks.h"

namespace {

// The block works inside the vector's storage, so data is declared first and is filled before
// text_block_init receives its address.
struct block_fixture {
    std::vector<char> data;
    text_block block;
    explicit block_fixture(u32 capacity) : data(capacity, '\0') {
        text_block_init(&block, data.data(), capacity);
    }
};

} // namespace

// Offset 0 is kept for the empty string. "Orc" takes 1 to 3 with its terminator at 4, "Troll"
// takes 5 to 9, and fill then stands on the terminator at 10 until finishing counts it in.
TEST(text_blocks, strings_get_offsets_after_the_unused_zero) {
    block_fixture f(64);
    u32 a = 0, b = 0;
    ASSERT_EQ(text_block_store(&f.block, "Orc", &a), 0);
    ASSERT_EQ(text_block_store(&f.block, "Troll", &b), 0);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 5u);
    EXPECT_STREQ(text_block_at(&f.block, a), "Orc");
    EXPECT_STREQ(text_block_at(&f.block, b), "Troll");
    EXPECT_STREQ(text_block_at(&f.block, 0), "");
    EXPECT_STREQ(text_block_at(&f.block, 40), ""); // beyond what was filled
    EXPECT_EQ(f.block.fill, 10u);
    text_block_finish(&f.block);
    EXPECT_EQ(f.block.fill, 11u); // the size includes the last terminator
}

TEST(text_blocks, later_lines_join_by_the_file_rule) {
    struct join_case {
        text_join join;
        const char* first;
        const char* second;
        const char* joined;
    };
    const join_case cases[] = {
        {TEXT_JOIN_PLAIN, "abc", "def", "abcdef"},
        {TEXT_JOIN_SPACE, "abc", "def", "abc def"},
        {TEXT_JOIN_SPACE, "abc ", "def", "abc def"},
        {TEXT_JOIN_NEWLINE, "abc", "def", "abc\ndef"},
    };
    for (const join_case& c : cases) {
        SCOPED_TRACE(c.joined);
        block_fixture f(64);
        u32 field = 0;
        ASSERT_EQ(text_block_add(&f.block, &field, c.first, c.join), 0);
        ASSERT_EQ(text_block_add(&f.block, &field, c.second, c.join), 0);
        EXPECT_EQ(field, 1u);
        EXPECT_STREQ(text_block_at(&f.block, field), c.joined);
        // The field keeps its first offset while text is joined on, so fill is the unused zero
        // plus the joined length: 1 + 7 = 8 for "abc def".
        EXPECT_EQ(f.block.fill, u32(1 + std::string(c.joined).size()));
    }
}

// After "abc" fill is 4. Storing "defg" would need 5 + 4 + 8 = 17 bytes, and appending "xyzw" with
// a space 4 + 1 + 4 + 8 = 17, so both are refused. Appending "de" needs 4 + 2 + 8 = 14 and fits.
TEST(text_blocks, a_full_block_fails_with_code_7_and_keeps_its_contents) {
    // 16 bytes: the first text needs 1 + 3 + 8 of slack.
    block_fixture f(16);
    u32 a = 0, b = 0;
    ASSERT_EQ(text_block_store(&f.block, "abc", &a), 0);
    EXPECT_EQ(text_block_store(&f.block, "defg", &b), PARSE_ERROR_OUT_OF_MEMORY);
    EXPECT_EQ(b, 0u);
    EXPECT_EQ(text_block_append(&f.block, "xyzw", TEXT_JOIN_SPACE), PARSE_ERROR_OUT_OF_MEMORY);
    EXPECT_STREQ(text_block_at(&f.block, a), "abc");
    EXPECT_EQ(f.block.fill, 4u);
    EXPECT_EQ(text_block_append(&f.block, "de", TEXT_JOIN_PLAIN), 0);
    EXPECT_STREQ(text_block_at(&f.block, a), "abcde");
}

TEST(text_blocks, capacity_of_the_real_blocks) {
    EXPECT_EQ(NAME_BLOCK_CAPACITY, 40960);
    EXPECT_EQ(TEXT_BLOCK_CAPACITY, 122880);
    block_fixture f(NAME_BLOCK_CAPACITY);
    std::string name(99, 'n');
    int stored = 0;
    u32 offset = 0;
    while (text_block_store(&f.block, name.c_str(), &offset) == 0)
        stored++;
    // Each name takes 99 characters and a terminator, and 8 bytes must stay free, so (40960 - 8) /
    // 100 gives 409 names.
    EXPECT_EQ(stored, (NAME_BLOCK_CAPACITY - 8) / 100);
    EXPECT_LT(f.block.fill + 1, u32(NAME_BLOCK_CAPACITY));
}
