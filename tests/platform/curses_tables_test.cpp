// The terminal backend's tables, without a terminal: keys to platform keys and their sequences,
// engine bytes to characters, engine colours to terminal colours.
#include <gtest/gtest.h>

#include <string>

#define NCURSES_NOMACROS 1
#include <curses.h>

#include "foundation/colors.h"
#include "platform/curses_backend.h"
#include "platform/display.h"
#include "platform/key_encoder.h"

namespace {

std::string sequence_of(const platform_key& key) {
    char out[KEY_SEQUENCE_MAX];
    int n = key_encode(key, out);
    std::string text;
    for (int i = 0; i < n; i++) {
        if (out[i] == 0x1F)
            text += "^_";
        else if (out[i] == 0x0D)
            text += "^M";
        else
            text += out[i];
    }
    return text;
}

TEST(curses_tables, terminal_keys_give_the_pc_sequences) {
    struct code_case {
        int code;
        const char* sequence;
    } cases[] = {
        {KEY_UP, "^_x48^M"},     {KEY_DOWN, "^_x50^M"},    {KEY_LEFT, "^_x4B^M"},   {KEY_RIGHT, "^_x4D^M"},
        {KEY_HOME, "^_x47^M"},   {KEY_END, "^_x4F^M"},     {KEY_PPAGE, "^_x49^M"},  {KEY_NPAGE, "^_x51^M"},
        {KEY_IC, "^_x52^M"},     {KEY_DC, "^_x53^M"},      {KEY_B2, "^_x4C^M"},     {KEY_A1, "^_x47^M"},
        {KEY_C3, "^_x51^M"},     {KEY_SR, "^_Sx48^M"},     {KEY_SLEFT, "^_Sx4B^M"}, {KEY_F(1), "^_x3B^M"},
        {KEY_F(10), "^_x44^M"},  {KEY_F(11), "^_x57^M"},   {KEY_F(12), "^_x58^M"},  {KEY_F(13), "^_Sx3B^M"},
        {KEY_F(25), "^_Cx3B^M"}, {KEY_F(48), "^_CSx58^M"},
    };
    for (const code_case& c : cases) {
        SCOPED_TRACE(c.code);
        platform_key key;
        ASSERT_TRUE(curses_code_key(c.code, &key));
        EXPECT_EQ(sequence_of(key), c.sequence);
    }
    platform_key key;
    EXPECT_FALSE(curses_code_key(KEY_F(49), &key));
    EXPECT_FALSE(curses_code_key('a', &key));
}

TEST(curses_tables, alt_with_a_character) {
    struct alt_case {
        unsigned ch;
        const char* sequence; // "" when the menu would take it
    } cases[] = {
        {'q', "^_Ax10^M"}, {'Q', "^_SAx10^M"}, {'1', "^_Ax02^M"}, {'!', "^_SAx02^M"},
        {'/', "^_Ax35^M"}, {'?', "^_SAx35^M"}, {'f', ""},         {'w', ""},
        {'o', ""},         {'h', ""},          {' ', ""},         {1, "^_CAx1E^M"},
    };
    for (const alt_case& c : cases) {
        SCOPED_TRACE(c.ch);
        platform_key key;
        ASSERT_TRUE(curses_alt_key(c.ch, &key));
        EXPECT_EQ(sequence_of(key), c.sequence);
    }
    platform_key key;
    EXPECT_FALSE(curses_alt_key(0xE9, &key));
}

TEST(curses_tables, engine_bytes_as_characters) {
    struct char_case {
        int byte_value;
        unsigned code_point;
    } cases[] = {{'a', 'a'},  {'#', '#'},     {0xE9, 0xE9},   {0xA0, 0xA0},   {0x80, 0x20AC}, {0x99, 0x2122},
                 {0x81, '?'}, {0x07, 0x2407}, {0x1B, 0x241B}, {0x7F, 0x2421}, {0x00, 0x2400}};
    // A glyph stepped to a control byte shows as a visible picture, never as a byte that moves the cursor.
    for (const char_case& c : cases) {
        SCOPED_TRACE(c.byte_value);
        EXPECT_EQ(curses_byte_to_unicode(byte(c.byte_value)), c.code_point);
    }
}

TEST(curses_tables, colours_on_every_kind_of_terminal) {
    bool bold;
    // 256 colours: the nearest of the colour cube and the grey ramp.
    EXPECT_EQ(curses_colour_for(0, 256, &bold), 16);   // black
    EXPECT_EQ(curses_colour_for(1, 256, &bold), 231);  // white
    EXPECT_EQ(curses_colour_for(11, 256, &bold), 226); // yellow
    EXPECT_EQ(curses_colour_for(12, 256, &bold), 196); // light red
    EXPECT_FALSE(bold);
    // Sixteen: the bright colours are their own numbers.
    EXPECT_EQ(curses_colour_for(1, 16, &bold), 15);
    EXPECT_EQ(curses_colour_for(4, 16, &bold), 1);
    // Eight: the bright half in bold.
    EXPECT_EQ(curses_colour_for(1, 8, &bold), 7);
    EXPECT_TRUE(bold);
    EXPECT_EQ(curses_colour_for(4, 8, &bold), 1);
    EXPECT_FALSE(bold);
    // Every engine colour gives a colour the terminal has.
    for (int colors : {8, 16, 88, 256})
        for (int a = 0; a < 16; a++) {
            int c = curses_colour_for(a, colors, &bold);
            EXPECT_TRUE(c >= 0 && c < (colors >= 256 ? 256 : colors >= 16 ? 16 : 8)) << colors << " " << a;
        }
}

// The colours follow the palette as it is now: a changed entry and a gamma give other terminal colours.
TEST(curses_tables, colours_follow_the_palette_and_the_gamma) {
    byte saved[4];
    std::copy(color_table[4], color_table[4] + 4, saved);
    bool bold;
    color_table[4][1] = 0, color_table[4][3] = 255; // red made blue
    EXPECT_EQ(curses_colour_for(4, 256, &bold), 21);
    EXPECT_EQ(curses_colour_for(4, 16, &bold), 4);
    color_table[4][1] = 128, color_table[4][3] = 0;
    int plain = curses_colour_for(4, 256, &bold);
    gamma_value = 2560 / 25; // 2.5 brightens the dark half of every channel
    int bright = curses_colour_for(4, 256, &bold);
    gamma_value = 0;
    EXPECT_NE(plain, bright);
    std::copy(saved, saved + 4, color_table[4]);
    EXPECT_EQ(curses_colour_for(4, 16, &bold), 1);
}

} // namespace
