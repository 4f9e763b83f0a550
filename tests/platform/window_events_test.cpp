// Events pushed into SDL reach the game as the same bytes every front end delivers, and the windows'
// own events (sizes, close boxes, the menu) change the windows as the window system would have them.
#include <gtest/gtest.h>

#include "foundation/term.h"
#include "platform/menu.h"
#include "platform/key_encoder.h"
#include "platform/menu_strip.h"
#include "platform/profile_file.h"
#include "platform/settings.h"
#include "platform/term_fonts.h"
#include "platform/term_windows.h"
#include "support/key_script.h"
#include "support/temp_dir.h"
#include "support/window_session.h"

namespace {

TEST(window_events, keys_give_the_bytes_of_every_front_end) {
    window_session win;
    struct key_case {
        const char* what;
        SDL_Scancode code;
        Uint16 mods;
        const char* text; // what SDL types for the press, if anything
        std::string bytes;
    } cases[] = {
        {"Shift+Ctrl with scan code 0x4B", SDL_SCANCODE_LEFT, KMOD_LSHIFT | KMOD_LCTRL, nullptr,
         "\x1F"
         "CSx4B\r"},
        // SDL types "q" for Alt+Q too: the key was taken as a sequence, so that text is dropped.
        {"Alt+Q", SDL_SCANCODE_Q, KMOD_LALT, "q",
         "\x1F"
         "Ax10\r"},
        {"a letter", SDL_SCANCODE_A, 0, "a", "a"},
        {"Shift+a", SDL_SCANCODE_A, KMOD_LSHIFT, "A", "A"},
        {"Escape, which types no text in SDL", SDL_SCANCODE_ESCAPE, 0, nullptr, "\x1B"},
        {"Return", SDL_SCANCODE_RETURN, 0, nullptr, "\r"},
        {"Backspace", SDL_SCANCODE_BACKSPACE, 0, nullptr, "\x08"},
        {"Ctrl+A", SDL_SCANCODE_A, KMOD_LCTRL, nullptr, "\x01"},
        {"keypad 8 with Num Lock off", SDL_SCANCODE_KP_8, 0, nullptr, "\x1Fx48\r"},
        {"keypad 8 with Num Lock on", SDL_SCANCODE_KP_8, KMOD_NUM, "8", "8"},
        {"F1", SDL_SCANCODE_F1, 0, nullptr, "\x1Fx3B\r"},
        {"F10 reaches the game", SDL_SCANCODE_F10, 0, nullptr, "\x1Fx44\r"},
        {"Delete", SDL_SCANCODE_DELETE, 0, nullptr, "\x1Fx53\r"},
        {"a Latin-1 letter", SDL_SCANCODE_E, 0, "\xC3\xA9", "\xE9"},
        {"a letter beyond Latin-1 has no byte", SDL_SCANCODE_E, 0, "\xE2\x82\xAC", ""},
        {"Alt+Space is left to the window system", SDL_SCANCODE_SPACE, KMOD_LALT, " ", ""},
        {"Alt+F opens the menu, which Escape closes", SDL_SCANCODE_F, KMOD_LALT, "f", ""},
    };
    for (const key_case& c : cases) {
        SCOPED_TRACE(c.what);
        window_session::push_key(c.code, c.mods, c.text);
        if (c.code == SDL_SCANCODE_F && c.mods) window_session::push_key(SDL_SCANCODE_ESCAPE, 0);
        EXPECT_EQ(test_keys::escaped(win.take_keys()), test_keys::escaped(c.bytes));
    }
}

TEST(window_events, the_menu_opened_by_alt_f_gives_its_command) {
    window_session win;
    // Alt+F, Up (from Save round to Exit), Return: the menu's command comes out, no key reaches the game.
    window_session::push_key(SDL_SCANCODE_F, KMOD_LALT, "f");
    window_session::push_key(SDL_SCANCODE_UP, 0);
    window_session::push_key(SDL_SCANCODE_RETURN, 0);
    platform_event ev{};
    ASSERT_TRUE(win.backend.next_event(&ev, false));
    EXPECT_EQ(ev.kind, platform_event_kind::menu);
    EXPECT_EQ(ev.command, 121);
    // Save is disabled without a character: Return on it keeps the menu open, Escape closes it.
    window_session::push_key(SDL_SCANCODE_F, KMOD_LALT, "f");
    window_session::push_key(SDL_SCANCODE_RETURN, 0);
    window_session::push_key(SDL_SCANCODE_ESCAPE, 0);
    EXPECT_FALSE(win.backend.next_event(&ev, false));
}

// Right on "Graphics >" moved on to the Help menu instead of opening the list beside it.
TEST(window_events, right_opens_an_entry_with_a_list_and_moves_on_from_any_other) {
    setup_menus();
    int command = 0;
    menu_cursor options{.title = 2, .item = 0, .sub = -1};
    const platform_key right{VKEY_RIGHT, 0x4D, FALSE, FALSE, FALSE};
    EXPECT_EQ(menu_cursor_key(&options, right, &command), menu_step::stay);
    EXPECT_EQ(options.title, 2);
    EXPECT_EQ(options.sub, 0) << "the graphics list opens";
    menu_cursor file{.title = 0, .item = 0, .sub = -1};
    EXPECT_EQ(menu_cursor_key(&file, right, &command), menu_step::stay);
    EXPECT_EQ(file.title, 1) << "Save has no list: on to the Window menu";
}

// A click on "Graphics >" did nothing: only Return opened its list.
TEST(window_events, a_click_opens_an_entry_with_a_list_and_elsewhere_closes_the_menu) {
    window_session win;
    setup_menus();
    const font_face* font = term_font(0);
    int left = 0;
    while (left < 644 && menu_strip_title_at(font, left) != 2)
        left++;
    ASSERT_LT(left, 644);
    const int line = menu_strip_height(font) - 2;
    int command = 0;
    menu_cursor options{.title = 2, .item = 0, .sub = -1};
    EXPECT_EQ(menu_cursor_click(&options, font, left + 2, line / 2, &command), menu_step::stay);
    EXPECT_EQ(options.sub, 0) << "the graphics list opens";
    menu_cursor file{.title = 2, .item = 0, .sub = -1};
    EXPECT_EQ(menu_cursor_click(&file, font, 0, -1, &command), menu_step::stay);
    EXPECT_EQ(file.title, 0) << "a click on another title opens it";
    EXPECT_EQ(menu_cursor_click(&options, font, 600, 300, &command), menu_step::closed);
}

TEST(window_events, the_drawn_strip_and_its_drop_down) {
    window_session win;
    setup_menus();
    const font_face* font = term_font(0);
    pixel_canvas strip, below;
    strip.resize(644, menu_strip_height(font));
    below.resize(644, 316);
    menu_cursor file{.title = 0, .item = 0, .sub = -1};
    menu_strip_draw(&strip, &below, font, &file);
    // The open title is marked across the strip's height; the closed ones stand on the strip's grey.
    EXPECT_EQ(strip.at(1, 1), 0x000080u);
    EXPECT_EQ(strip.at(200, 1), 0xC0C0C0u);
    // The drop-down's four rows (Save, a rule, Show score, Exit) under the title, the first marked.
    int line = menu_strip_height(font) - 2;
    EXPECT_EQ(below.at(2, 2), 0x000080u);
    EXPECT_EQ(below.at(2, 1 + line + line / 2), 0x808080u) << "the separator's rule";
    EXPECT_EQ(below.at(2, 1 + 3 * line + 2), 0xC0C0C0u);
    EXPECT_EQ(below.at(300, 2), 0u) << "nothing drawn beside the drop-down";
}

TEST(window_events, a_main_window_resize_changes_the_columns_without_a_clamp) {
    window_session win;
    window_record& main = window_records[0];
    ASSERT_EQ(main.tile_wid, 8u);
    struct size_case {
        int width, height;
        u32 cols, rows;
    } cases[] = {
        {641, 4 + 24 * 13, 79, 24}, // 641 - 4 = 637 pixels: 79 whole cells, and no clamp to 80
        {804, 4 + 30 * 13 + 12, 100, 30},
        {3, 3, 1, 1}, // smaller than the borders: one cell, never none
    };
    for (const size_case& c : cases) {
        SCOPED_TRACE(c.width);
        window_session::push_window_event(win.backend.sdl_window(0), SDL_WINDOWEVENT_SIZE_CHANGED, c.width,
                                          c.height + win.backend.strip_height());
        win.take_keys();
        EXPECT_EQ(main.cols, c.cols);
        EXPECT_EQ(main.rows, c.rows);
        EXPECT_EQ(main.term.width, static_cast<int>(c.cols));
        EXPECT_EQ(main.term.height, static_cast<int>(c.rows));
    }
}

TEST(window_events, a_sub_window_snaps_to_cells_and_its_close_box_hides_it) {
    temp_dir dir;
    ini_file = dir.write("vyre.ini", "[Term-3]\nVisible=1\n");
    {
        window_session win;
        window_record& three = window_records[3];
        ASSERT_TRUE(three.visible);
        SDL_Window* window = win.backend.sdl_window(3);
        window_session::push_window_event(window, SDL_WINDOWEVENT_SIZE_CHANGED, 8 * 30 + 2 + 5,
                                          13 * 10 + 2 + 12);
        win.take_keys();
        EXPECT_EQ(three.cols, 30u);
        EXPECT_EQ(three.rows, 10u);
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, 8 * 30 + 2);
        EXPECT_EQ(h, 13 * 10 + 2);
        EXPECT_EQ(three.term.width, 80) << "the terminal takes the size at the next REACT";
        Term_xtra(TERM_XTRA_REACT, 0);
        EXPECT_EQ(three.term.width, 30);

        window_session::push_window_event(window, SDL_WINDOWEVENT_CLOSE);
        win.take_keys();
        EXPECT_FALSE(three.visible);
        EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) << "hidden, not destroyed";
        EXPECT_TRUE(save_settings());
    }
    profile_file p;
    p.load(ini_file.c_str());
    EXPECT_EQ(p.get_string("Term-3", "Visible", ""), "0");
    EXPECT_EQ(p.get_string("Term-3", "NumCols", ""), "30");
    ini_file.clear();
}

// The main window's close box and a request to end the program (SIGTERM becomes one) both take the
// close path of the main window, which saves and quits.
TEST(window_events, the_main_close_box_and_a_quit_request_close_the_main_window) {
    window_session win;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window_session::push_window_event(win.backend.sdl_window(0), SDL_WINDOWEVENT_CLOSE);
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        platform_event ev{};
        ASSERT_TRUE(win.backend.next_event(&ev, false));
        EXPECT_EQ(ev.kind, platform_event_kind::close);
        EXPECT_EQ(ev.window, 0);
    }
}

TEST(window_events, minimising_the_main_window_hides_the_shown_sub_windows) {
    window_session win;
    window_records[2].visible = TRUE;
    win.backend.show_window(2, true);
    SDL_Window* two = win.backend.sdl_window(2);
    SDL_Window* five = win.backend.sdl_window(5);
    window_session::push_window_event(win.backend.sdl_window(0), SDL_WINDOWEVENT_MINIMIZED);
    win.take_keys();
    EXPECT_TRUE(SDL_GetWindowFlags(two) & SDL_WINDOW_HIDDEN);
    EXPECT_TRUE(window_records[2].visible) << "hidden with the main window, still asked to be shown";
    window_session::push_window_event(win.backend.sdl_window(0), SDL_WINDOWEVENT_RESTORED);
    win.take_keys();
    EXPECT_FALSE(SDL_GetWindowFlags(two) & SDL_WINDOW_HIDDEN);
    EXPECT_TRUE(SDL_GetWindowFlags(five) & SDL_WINDOW_HIDDEN) << "a window not asked for stays hidden";
}

} // namespace
