// The key encoder: which keys become sequences, the exact bytes, and the characters other keys type.
#include <gtest/gtest.h>

#include <string>

#include "platform/key_encoder.h"
#include "support/key_script.h"

namespace {

using namespace test_keys;

// Checks which keys become byte sequences and which type a plain character. This helper gives
// key_encode a buffer of KEY_SEQUENCE_MAX bytes and builds a string from the length it returns, so
// a key without a sequence comes back empty, and key_is_sequence has to agree with that. The two
// key tables are checked by count and by sample, and the last test covers the characters.
std::string encoded(const platform_key& key) {
    char out[KEY_SEQUENCE_MAX];
    return std::string(out, key_encode(key, out));
}

TEST(KeyEncoder, sequences_carry_the_modifiers_and_the_scan_code) {
    struct sequence_case {
        const char* name;
        platform_key key;
        std::string bytes;
    };
    // A sequence is \x1F, then C, S and A for the modifiers held, in that order, then x, two hex
    // digits of scan code and a carriage return. Some literals are split after \x1F because a hex
    // escape runs on as long as hex digits follow: C or A would be read as part of it, S or x
    // would not.
    const sequence_case cases[] = {
        {"Shift+Ctrl+Left", with_shift(with_ctrl(named("Left"))),
         "\x1F"
         "CSx4B\r"},
        {"Shift+Up", with_shift(named("Up")), "\x1FSx48\r"},
        {"F1", named("F1"), "\x1Fx3B\r"},
        {"F12", named("F12"), "\x1Fx58\r"},
        {"Ctrl+Alt+Shift+Delete", with_alt(with_shift(with_ctrl(named("Delete")))),
         "\x1F"
         "CSAx53\r"},
        {"Alt+Q", with_alt(letter('q')),
         "\x1F"
         "Ax10\r"},
        {"Alt+digit 1", with_alt(letter('1')),
         "\x1F"
         "Ax02\r"},
        {"keypad 5 without Num Lock", keypad(5, false), "\x1Fx4C\r"},
        {"Alt+F is the menu's", with_alt(letter('f')), ""},
        {"Alt+W is the menu's", with_alt(letter('w')), ""},
        {"Alt+Escape", with_alt(named("Escape")), ""},
        {"Alt+Space", with_alt(named("Space")), ""},
        {"a letter", letter('a'), ""},
        {"Return", named("Return"), ""},
        {"keypad 8 with Num Lock", keypad(8, true), ""},
    };
    for (const sequence_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escaped(encoded(c.key)), escaped(c.bytes));
        EXPECT_EQ(key_is_sequence(c.key), !c.bytes.empty());
    }
}

TEST(KeyEncoder, special_and_ignored_alt_tables_hold_their_lists) {
    int special = 0, ignored = 0;
    for (int vk = 0; vk < 256; vk++) {
        special += special_key[vk];
        ignored += ignored_alt_key[vk];
    }
    // The ranges add up to 1 + 3 + 15 + 1 + 24 + 2 + 8 = 54. The total catches a stray extra
    // entry; the samples below sit on the range ends and just outside some of them, to catch a
    // shifted range.
    EXPECT_EQ(special, 54); // 0C, 13-15, 21-2F, 5D, 70-87, 90, 91, F6-FD
    EXPECT_EQ(ignored, 18);
    for (int vk : {0x0C, 0x13, 0x15, 0x21, 0x2F, 0x5D, 0x70, 0x87, 0x90, 0x91, 0xF6, 0xFD}) {
        SCOPED_TRACE(vk);
        EXPECT_TRUE(special_key[vk]);
    }
    for (int vk : {0x0D, 0x1B, 0x20, 0x41, 0x60, 0x88, 0xF5, 0xFE}) {
        SCOPED_TRACE(vk);
        EXPECT_FALSE(special_key[vk]);
    }
    for (int vk :
         {0x1B, 0x09, 0x20, int('F'), int('W'), int('O'), int('H'), 0x10, 0x12, 0x5B, 0x5C, 0xA0, 0xA5}) {
        SCOPED_TRACE(vk);
        EXPECT_TRUE(ignored_alt_key[vk]);
    }
}

TEST(KeyEncoder, other_keys_type_their_characters) {
    struct char_case {
        const char* name;
        platform_key key;
        int ch;
    };
    // A result of -1 stands for no character. Ctrl turns a letter into its place in the alphabet,
    // so a gives 1 and z gives 26.
    const char_case cases[] = {
        {"a", letter('a'), 'a'},
        {"Shift+a", with_shift(letter('a')), 'A'},
        {"Ctrl+a", with_ctrl(letter('a')), 1},
        {"Ctrl+z", with_ctrl(letter('z')), 26},
        {"Shift+2", with_shift(letter('2')), '@'},
        {"Return", named("Return"), 13},
        {"Escape", named("Escape"), 27},
        {"Backspace", named("Backspace"), 8},
        {"Tab", named("Tab"), 9},
        {"Space", named("Space"), ' '},
        {"keypad 8 with Num Lock", keypad(8, true), '8'},
        {"Alt+a types nothing", with_alt(letter('a')), -1},
        {"Ctrl+1 types nothing", with_ctrl(letter('1')), -1},
    };
    for (const char_case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(key_translate_char(c.key), c.ch);
    }
}

} // namespace
