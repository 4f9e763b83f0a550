// Windows kept within the displays: the pixel size a settings file can ask for is held to the room of
// the display (fewer cells, then smaller tiles), and a window placed off every display comes back.
#include <gtest/gtest.h>

#include "platform/react.h"
#include "platform/term_windows.h"
#include "platform/window_room.h"
#include "support/window_session.h"

namespace {

window_record a_window(u32 cols, u32 rows, u32 tile_wid, u32 tile_hgt, u32 border) {
    window_record w{};
    w.cols = cols, w.rows = rows, w.tile_wid = tile_wid, w.tile_hgt = tile_hgt;
    w.border_left = w.border_top = w.border_right = w.border_bottom = border;
    return w;
}

TEST(window_room, the_size_is_held_to_the_room_cells_first) {
    const screen_area room{0, 0, 1024, 768};
    struct size_case {
        const char* what;
        window_record w;
        u32 min_cols, min_rows;
        u32 cols, rows, tile_wid, tile_hgt;
    } cases[] = {
        {"a window that fits is left alone", a_window(80, 24, 8, 13, 2), 80, 24, 80, 24, 8, 13},
        {"255 x 255 cells of 64 x 64: fewer cells", a_window(255, 255, 64, 64, 1), 1, 1, 15, 11, 64, 64},
        {"the main window keeps 80 x 24 cells: its tiles shrink", a_window(80, 24, 32, 32, 2), 80, 24, 80,
         24, 12, 31},
        {"a room too small for even 1-pixel tiles gives 1-pixel tiles", a_window(255, 255, 64, 64, 1), 2000,
         2000, 2000, 2000, 1, 1},
        {"exactly the room", a_window(127, 95, 8, 8, 2), 1, 1, 127, 95, 8, 8},
    };
    for (size_case& c : cases) {
        SCOPED_TRACE(c.what);
        window_hold_to_room(&c.w, c.min_cols, c.min_rows, room);
        EXPECT_EQ(c.w.cols, c.cols);
        EXPECT_EQ(c.w.rows, c.rows);
        EXPECT_EQ(c.w.tile_wid, c.tile_wid);
        EXPECT_EQ(c.w.tile_hgt, c.tile_hgt);
    }
}

TEST(window_room, a_window_off_every_display_comes_back) {
    const std::vector<screen_area> displays = {{0, 0, 1024, 768}, {1024, 0, 1920, 1080}};
    struct place_case {
        const char* what;
        s32 x, y, wid, hgt;
        s32 want_x, want_y;
    } cases[] = {
        {"on the first display", 210, 140, 644, 316, 210, 140},
        {"on the second display", 2000, 500, 644, 316, 2000, 500},
        {"half off the edge, still reachable", -300, 100, 644, 316, -300, 100},
        {"far to the left", -32768, 140, 644, 316, 0, 140},
        {"far below and right", 5000, 5000, 644, 316, 1024 - 644, 768 - 316},
        {"a sliver on the display is not enough", -640, 0, 644, 316, 0, 0},
        {"wider than the display: its left edge on it", -32768, -32768, 2000, 316, 0, 0},
    };
    for (const place_case& c : cases) {
        SCOPED_TRACE(c.what);
        window_record w{};
        w.pos_x = c.x, w.pos_y = c.y, w.window_wid = c.wid, w.window_hgt = c.hgt;
        window_bring_on_screen(&w, displays);
        EXPECT_EQ(w.pos_x, c.want_x);
        EXPECT_EQ(w.pos_y, c.want_y);
    }
}

// A settings file asking for two sub-windows of 255 x 255 cells of 64 x 64 tiles made windows (and
// canvases) of 16,322 x 16,322 pixels, gigabytes between them, and left a window at -32768 off-screen.
TEST(window_room, the_windows_of_a_hostile_settings_file_fit_the_display) {
    window_session win;
    std::vector<screen_area> displays = win.backend.screen_areas(1);
    ASSERT_FALSE(displays.empty());
    const screen_area& d = displays[0];
    for (int i : {0, 1, 2}) {
        SCOPED_TRACE(i);
        window_record& w = window_records[i];
        w.cols = w.rows = 255;
        w.tile_wid = w.tile_hgt = 64;
        fit_window_size(&w);
        apply_window_size(&w);
        std::vector<screen_area> room = win.backend.screen_areas(i);
        EXPECT_LE(w.window_wid, room[0].w);
        EXPECT_LE(w.window_hgt, room[0].h);
        EXPECT_LE(win.backend.canvas(i).width(), d.w);
        EXPECT_LE(win.backend.canvas(i).height(), d.h);
        react_to_settings();
        EXPECT_EQ(w.term.width, static_cast<int>(w.cols)) << "the terminal takes the held size";
    }
    // Before the windows are made, as the settings file places them.
    window_record w = window_records[0];
    w.window_handle = -1;
    w.pos_x = -32768;
    fit_window_size(&w);
    EXPECT_GE(w.pos_x, d.x);
    EXPECT_LE(w.pos_x + w.window_wid, d.x + d.w);
}

} // namespace
