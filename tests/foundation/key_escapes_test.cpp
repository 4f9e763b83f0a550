// Escaped text and key sequences, both ways, with named triggers and texts cut off mid-escape.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/key_escapes.h"
#include "foundation/key_triggers.h"

namespace {

std::string to_keys(const char* text, size_t size = 256) {
    std::string buf(size, '\x7f');
    escaped_text_to_keys(buf.data(), size, text);
    return std::string(buf.c_str());
}

std::string to_text(const std::string& keys, size_t size = 256) {
    std::string buf(size, '\x7f');
    keys_to_escaped_text(buf.data(), size, keys.c_str());
    return std::string(buf.c_str());
}

// The front end's special keys: 31, modifiers, "x", two hex digits of the scan code, 13.
class key_escapes : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* names[] = {"control-", "shift-", "alt-"};
        ASSERT_EQ(trigger_defs_set_template("&x#", "CSA", names, 3), 0);
        ASSERT_EQ(trigger_defs_add("F1", "3B", "54"), 0);
        ASSERT_EQ(trigger_defs_add("Up", "48", nullptr), 0);
    }
    void TearDown() override { trigger_defs_clear(); }
};

} // namespace

TEST_F(key_escapes, escaped_text_gives_keys) {
    struct row {
        const char* text;
        std::string keys;
    } rows[] = {
        {"^a\\e\\x41", "\x01\x1b"
                       "A"},
        {"\\n\\r\\t\\b\\s", "\n\r\t\b "},
        {"\\\\\\^", "\\^"},
        {"\\101\\052", std::string("\x41") + "\x2a"},
        {"\\000x", "x"},   // key 0 cannot be held in a key sequence
        {"\\3zz", "\xc0"}, // digits that are not decimal count 0
        {"\\xg1", "\x01"}, // a digit that is not hexadecimal counts 0
        {"\\q", ""},
        {"`", "`"},
        {"plain", "plain"},
        {"\\[F1]", "\x1f"
                   "x3B\r"},
        {"\\[shift-F1]", "\x1f"
                         "Sx54\r"},
        {"\\[SHIFT-control-f1]", "\x1f"
                                 "CSx54\r"},
        {"\\[alt-Up]a", "\x1f"
                        "Ax48\ra"},
        {"\\[Nope]b", "\x1f\rb"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(to_keys(r.text), r.keys);
    }
}

// Holds shut the read past the end of a text cut off in the middle of an escape.
TEST_F(key_escapes, a_text_ending_inside_an_escape_stops_there) {
    struct row {
        const char* text;
        std::string keys;
    } rows[] = {
        {"a\\x4", "a"}, {"a\\x", "a"}, {"a\\", "a"},        {"a^", "a"},     {"a\\0", "a"},
        {"a\\07", "a"}, {"a\\[", "a"}, {"a\\[shift-", "a"}, {"a\\[F1", "a"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        // An exactly sized heap copy lets the sanitizer see any read past the end.
        std::string text(r.text);
        char* exact = new char[text.size() + 1];
        std::memcpy(exact, text.c_str(), text.size() + 1);
        EXPECT_EQ(to_keys(exact), r.keys);
        delete[] exact;
    }
}

TEST_F(key_escapes, keys_give_escaped_text) {
    struct row {
        std::string keys;
        const char* text;
    } rows[] = {
        {"\x01\x1b\xc8", "^A\\e\\xC8"},
        {"\b\t\n\r \\^", "\\b\\t\\n\\r\\s\\\\\\^"},
        {"\x7f", "\\x7F"},
        {"\x1f"
         "x3B\r",
         "\\[F1]"},
        {"\x1f"
         "Sx54\r",
         "\\[shift-F1]"},
        {"\x1f"
         "SCx54\r",
         "\\[shift-control-F1]"},
        {"\x1f"
         "x3b\r",
         "\\[F1]"}, // codes compare without regard to case
        {"\x1f"
         "x99\r",
         "^_x99\\r"}, // no trigger has that code
        {"\x1f"
         "x3B",
         "^_x3B"}, // no terminator
        {"\x1f", "^_"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(to_text(r.keys), r.text);
    }
}

TEST_F(key_escapes, round_trips) {
    for (const char* text : {"^A\\e\\xC8", "\\[shift-F1]", "\\[alt-Up]\\[F1]x", "\\\\\\^\\s", "abc"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(to_text(to_keys(text)), text);
    }
    for (int k = 1; k < 256; k++) {
        SCOPED_TRACE(k);
        std::string keys(1, char(k));
        EXPECT_EQ(to_keys(to_text(keys).c_str()), keys);
    }
}

TEST_F(key_escapes, without_a_template_a_bracket_is_ordinary_text) {
    trigger_defs_clear();
    EXPECT_EQ(to_keys("\\[F1]"), "F1]");
    EXPECT_EQ(to_text("\x1f"
                      "x3B\r"),
              "^_x3B\\r");
}

// Holds shut writing into an output buffer of unknown size.
TEST_F(key_escapes, outputs_never_pass_their_size) {
    EXPECT_EQ(to_keys("abcdef", 4), "abc");
    EXPECT_EQ(to_keys("\\[shift-F1]", 4), "\x1f"
                                          "Sx");
    EXPECT_EQ(to_text("\x01\x02\x03", 6), "^A^B");
    EXPECT_EQ(to_text("a\xc8", 5), "a"); // "\xC8" does not fit whole
    EXPECT_EQ(to_text("\x1f"
                      "x3B\r",
                      5),
              "");
    char one[1] = {'z'};
    EXPECT_EQ(escaped_text_to_keys(one, 1, "abc"), 0u);
    EXPECT_EQ(one[0], '\0');
    EXPECT_EQ(keys_to_escaped_text(one, 0, "abc"), 0u);
}

TEST_F(key_escapes, the_trigger_table_refuses_what_does_not_fit) {
    const char* names[] = {"a-"};
    EXPECT_EQ(trigger_defs_set_template("#", "SC", names, 1), -1);
    EXPECT_EQ(trigger_defs.template_text, nullptr);
    ASSERT_EQ(trigger_defs_set_template("#", "S", names, 1), 0);
    for (int i = 0; i < TRIGGERS_MAX; i++)
        ASSERT_EQ(trigger_defs_add("k", "1", "2"), 0);
    EXPECT_EQ(trigger_defs_add("k", "1", "2"), -1);
}
