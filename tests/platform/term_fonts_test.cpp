// The windows' fonts: the chooser's choice and the tile size that follows it, sharing one file between
// windows, and names that are no font.
#include <gtest/gtest.h>

#include "platform/font_face.h"
#include "platform/term_fonts.h"
#include "platform/term_windows.h"
#include "platform/xtra_paths.h"
#include "support/window_session.h"

namespace {

TEST(term_fonts, the_chooser_sets_the_font_and_the_tile_size) {
    window_session win;
    window_record& w = window_records[1];
    struct choice_case {
        const char* font;
        byte perfect;
        u32 tile_wid, tile_hgt;
    } cases[] = {
        {"10X20.FON", TRUE, 8, 16},
        {"5X8.FON", TRUE, 4, 8},
        {"10X20.FON", FALSE, 10, 20},
        {"5X8.FON", FALSE, 5, 8},
    };
    for (const choice_case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + (c.perfect ? " perfect" : ""));
        // The chooser starts on the window's font: Return takes it.
        ASSERT_EQ(set_term_font(&w, (font_dir + "/" + c.font).c_str()), 0);
        w.perfect = c.perfect;
        w.bizarre = TRUE;
        window_session::push_key(SDL_SCANCODE_RETURN, 0);
        choose_term_font(&w);
        EXPECT_STREQ(w.font_file, c.font);
        EXPECT_FALSE(w.bizarre);
        EXPECT_EQ(w.tile_wid, c.tile_wid);
        EXPECT_EQ(w.tile_hgt, c.tile_hgt);
        EXPECT_EQ(w.window_wid, static_cast<s32>(w.cols * c.tile_wid + 2));
    }
    // Escape changes nothing.
    window_session::push_key(SDL_SCANCODE_DOWN, 0);
    window_session::push_key(SDL_SCANCODE_ESCAPE, 0);
    choose_term_font(&w);
    EXPECT_STREQ(w.font_file, "5X8.FON");
    // Down from 5X8.FON, in name order, is 6X13.FON.
    window_session::push_key(SDL_SCANCODE_DOWN, 0);
    window_session::push_key(SDL_SCANCODE_RETURN, 0);
    choose_term_font(&w);
    EXPECT_STREQ(w.font_file, "6X13.FON");
    EXPECT_EQ(term_font(1)->width(), 6);
}

TEST(term_fonts, windows_share_a_font_file) {
    window_session win;
    ASSERT_STREQ(window_records[2].font_file, "8X13.FON");
    ASSERT_STREQ(window_records[3].font_file, "8X13.FON");
    EXPECT_EQ(term_font(2), term_font(3)) << "one face for the file";
    // Giving up one window's font keeps it for the other.
    EXPECT_EQ(set_term_font(&window_records[2], nullptr), 1);
    EXPECT_EQ(term_font(2), nullptr);
    EXPECT_EQ(window_records[2].font_file, nullptr);
    ASSERT_NE(term_font(3), nullptr);
    EXPECT_EQ(term_font(3)->glyph('A').w, 8);
}

TEST(term_fonts, names_that_are_no_font_fail) {
    window_session win;
    window_record& w = window_records[4];
    struct refused_case {
        const char* what;
        std::string path;
    } cases[] = {
        {"not a .FON name", font_dir + "/8X13.PCF"},
        {"no such file", font_dir + "/20X40.FON"},
        {"a file that is no font", VYRE_SOURCE_LIB_DIR "/pref/graf.prf"},
    };
    for (const refused_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(set_term_font(&w, c.path.c_str()), 1);
        EXPECT_EQ(term_font(4), nullptr);
        EXPECT_EQ(w.font_file, nullptr);
    }
    // Names are matched without regard to case: the font folder holds 8X13.FON.
    EXPECT_EQ(set_term_font(&w, (font_dir + "/8x13.fon").c_str()), 0);
    EXPECT_STREQ(w.font_file, "8X13.FON");
}

} // namespace
