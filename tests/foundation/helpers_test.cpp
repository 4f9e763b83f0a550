// Small text and number helpers.
#include <gtest/gtest.h>

#include "support/shown_messages.h"

#include <climits>
#include <string>
#include <vector>

#include "foundation/exits.h"
#include "foundation/number_helpers.h"
#include "foundation/text_helpers.h"
#include "gamedata/options.h"


// Calls with known results pin down the edge cases of the helpers: null and empty text, length
// limits, a zero divisor and products beyond 32 bits. The test of a null prefix is the one that
// needs setup, as it depends on a global option and on the recorder of shown messages, and it puts
// both back.
TEST(text_helpers, char_is_vowel) {
    for (int c = 0; c < 256; c++) {
        bool want = std::string("aeiouAEIOU").find(static_cast<char>(c)) != std::string::npos && c != 0;
        EXPECT_EQ(char_is_vowel(c), want) << c;
    }
    EXPECT_FALSE(char_is_vowel(-1));
}

TEST(text_helpers, string_icmp) {
    struct row {
        const char *a, *b;
        int want;
    };
    // A null side counts as empty text, so it equals "" and sorts before "a". The result is
    // exactly -1, 0 or 1, not just a sign.
    const row rows[] = {
        {"Orc", "orc", 0},
        {"", "", 0},
        {"abc", "abd", -1},
        {"abd", "ABC", 1},
        {"ab", "abc", -1},
        {"abc", "ab", 1},
        {nullptr, "", 0},
        {"a", nullptr, 1},
        // Both sides are upper-cased, so '_' (95) sorts after letters (65..90).
        {"_", "a", 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(std::string(r.a ? r.a : "NULL") + " / " + (r.b ? r.b : "NULL"));
        EXPECT_EQ(string_icmp(r.a, r.b), r.want);
    }
}

TEST(text_helpers, string_lower_changes_at_most_256_characters) {
    std::string text(300, 'A');
    string_lower(text.data());
    EXPECT_EQ(text, std::string(256, 'a') + std::string(44, 'A'));
    char short_text[] = "MiXeD 12!";
    string_lower(short_text);
    EXPECT_STREQ(short_text, "mixed 12!");
    string_lower(nullptr);
}

TEST(text_helpers, prefix) {
    EXPECT_TRUE(prefix("HOOK_OPEN", "HOOK_"));
    EXPECT_TRUE(prefix("abc", ""));
    EXPECT_TRUE(prefix("abc", "abc"));
    EXPECT_FALSE(prefix("ab", "abc"));
    EXPECT_FALSE(prefix("xabc", "abc"));
}

TEST(text_helpers, prefix_of_null_is_no_match_and_noted_when_asked) {
    // The recorder has to run before the first call, as the test also proves that nothing is shown
    // while the option is off.
    shown_start();
    byte saved = alert_failure;
    alert_failure = FALSE;
    EXPECT_FALSE(prefix(nullptr, "a"));
    EXPECT_TRUE(shown().empty());
    alert_failure = TRUE;
    EXPECT_FALSE(prefix("a", nullptr));
    alert_failure = saved;
    EXPECT_EQ(shown(), std::vector<std::string>{"prefix() called with null argument!"});
    shown_stop();
}

TEST(number_helpers, bit_count32) {
    const std::pair<u32, int> rows[] = {{0, 0}, {1, 1}, {0x80000000u, 1}, {0xFFFFFFFFu, 32}, {0xF0F0u, 8}};
    for (const auto& [x, want] : rows)
        EXPECT_EQ(bit_count32(x), want) << x;
}

// Scripts pass any numbers: a divisor of 0 and products beyond 32 bits are worked soundly.
TEST(number_helpers, value_scale_and_rescale) {
    struct row {
        s32 a, b, c, d, scaled, rescaled;
    };
    // value_scale gives d + a * (c - d) / b, so the second row is 1 + 1 * 9 / 3 = 4 and the third
    // 20 - 5 * 80 / 10 = -20: a is not held within 0 to b. rescale gives a * c / b cut to a whole
    // number, 10 / 3 = 3. With b at 0 the results are d and 0.
    const row rows[] = {
        {5, 10, 100, 0, 50, 50},
        {1, 3, 10, 1, 4, 3},
        {-5, 10, 100, 20, -20, -50},
        {7, 0, 100, 9, 9, 0},
        {100000, 100000, 100000, 0, 100000, 100000},
        {INT_MAX, INT_MAX, 1000, 10, 1000, 1000},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.a << " " << r.b << " " << r.c << " " << r.d);
        EXPECT_EQ(value_scale(r.a, r.b, r.c, r.d), r.scaled);
        EXPECT_EQ(rescale(r.a, r.b, r.c), r.rescaled);
    }
}
