// The field tokenizer of preference and map lines, and the flag-line tokens.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/tokenize.h"

namespace {

// The text in a block of exactly its size, so the sanitizer sees any access past the terminator.
std::unique_ptr<char[]> exact_copy(const std::string& text) {
    std::unique_ptr<char[]> buf(new char[text.size() + 1]);
    std::memcpy(buf.get(), text.c_str(), text.size() + 1);
    return buf;
}

struct tokenize_case {
    const char* text;
    int max;
    std::vector<std::string> fields;
};

const tokenize_case tokenize_cases[] = {
    {"R:0x10:11:65", 5, {"R", "0x10", "11", "65"}},
    {"W:1/2:3", 5, {"W", "1", "2", "3"}},
    {"A:x:y/z", 2, {"A", "x:y/z"}}, // the last allowed field takes the rest
    {"only", 1, {"only"}},
    {"", 4, {""}},
    {"::", 5, {"", "", ""}},
    {"S:':':1", 5, {"S", "':'", "1"}},     // a quoted delimiter is taken whole
    {"S:'::1", 5, {"S", "':'1"}},          // the character after a quoted one becomes a quote
    {"K:'\\:':2", 5, {"K", "'\\:'", "2"}}, // quote, backslash and character
    {"A\\:B:C", 5, {"A\\:B", "C"}},        // a backslash takes the next character whole
    // A quote or backslash at the end made the scan step over the terminator and write after it.
    {"S:'", 5, {"S", "'"}},
    {"S:'x", 5, {"S", "'x"}},
    {"S:'\\", 5, {"S", "'\\"}},
    {"S:ab\\", 5, {"S", "ab\\"}},
    {"'", 5, {"'"}},
    {"\\", 5, {"\\"}},
};

} // namespace

TEST(tokenize, field_cases) {
    for (const tokenize_case& c : tokenize_cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        auto buf = exact_copy(text);
        char* tokens[8] = {};
        int n = tokenize(buf.get(), c.max, tokens, ':', '/');
        ASSERT_EQ(n, int(c.fields.size()));
        for (int i = 0; i < n; i++)
            EXPECT_EQ(tokens[i], c.fields[i]) << "field " << i;
        EXPECT_EQ(buf[text.size()], '\0');
    }
}

TEST(tokenize, no_room_gives_no_fields) {
    char text[] = "a:b";
    char* tokens[1] = {};
    EXPECT_EQ(tokenize(text, 0, tokens, ':', ':'), 0);
    EXPECT_EQ(tokens[0], nullptr);
}

TEST(tokenize, flag_line_tokens) {
    struct flag_case {
        const char* text;
        std::vector<std::string> names;
    };
    const flag_case cases[] = {
        {"A|B C", {"A", "B", "C"}},
        {"A | B", {"A", "B"}},
        {"A||  B", {"A", "B"}},
        {"A|", {"A"}},
        {" A", {"", "A"}}, // a space first gives an empty name
        {"", {}},
    };
    for (const flag_case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        auto buf = exact_copy(text);
        std::vector<std::string> got;
        char* s = buf.get();
        while (char* name = flag_line_next(&s))
            got.push_back(name);
        EXPECT_EQ(got, c.names);
    }
}

TEST(tokenize, numbers_are_c_literals_of_32_bits) {
    struct number_case {
        const char* text;
        bool read;
        long value;
    };
    const number_case cases[] = {{"12", true, 12},
                                 {"0x10", true, 16},
                                 {"010", true, 8},
                                 {"-3", true, -3},
                                 {"65", true, 65},
                                 {"x", true, 0},
                                 {"", true, 0},
                                 {"2147483647", true, 2147483647},
                                 {"-2147483648", true, -2147483647L - 1},
                                 // Past 32 bits the line is refused, not cut to a limit.
                                 {"2147483648", false, 0},
                                 {"0x100000000", false, 0},
                                 {"99999999999999999999", false, 0}};
    for (const number_case& c : cases) {
        SCOPED_TRACE(c.text);
        long value = 0;
        EXPECT_EQ(token_number(c.text, &value), c.read);
        if (c.read) {
            EXPECT_EQ(value, c.value);
        }
    }
}
