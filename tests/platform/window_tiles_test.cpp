// The tile choices of the window's menu as a player sees them: each sheet is taken up, the main window
// and the windows that show the map get cells of the sheet's size (held to the display), and a picture
// cell shows the sheet's own tile.
#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/inkey.h"
#include "gamedata/cave_info.h"
#include "objects/flavors.h"
#include "foundation/term.h"
#include "interface/window_flags.h"
#include "platform/display.h"
#include "platform/menu.h"
#include "platform/react.h"
#include "platform/term_windows.h"
#include "platform/window_paint.h"
#include "platform/xtra_paths.h"
#include "player/pending_work.h"
#include "support/bitmap_files.h"
#include "support/temp_dir.h"
#include "support/temp_lib.h"
#include "support/window_session.h"

namespace {

// The tiles were drawn into the font's 8 x 13 cells whatever the sheet, so the 16 x 16 tiles looked
// like the 8 x 8 ones; and the 32 x 32 sheet did not exist.
TEST(window_tiles, each_sheet_gives_the_map_windows_cells_of_its_size) {
    window_session win;
    graf_dir = VYRE_SOURCE_LIB_DIR "/xtra/graf";
    const u32 overhead_before = window_flag[5];
    window_flag[5] = PW_OVERHEAD;
    window_records[5].cols = window_records[5].rows = 10;
    waiting_for_command = TRUE;
    const screen_area room = win.backend.screen_areas(0)[0];
    struct tile_case {
        int command;
        byte mode;
        int sheet; // 0: text
    } cases[] = {{401, 2, 16}, {400, 1, 8}, {404, 3, 32}, {403, 0, 0}};
    for (const tile_case& c : cases) {
        SCOPED_TRACE(c.command);
        process_menu_command(c.command);
        EXPECT_EQ(graphics_in_effect, c.mode);
        const window_record& main = window_records[0];
        // At least the sheet's tile and the font, so text stays whole; no more than the display holds.
        u32 want_wid = std::min<u32>(std::max(c.sheet, 8), (room.w - 4) / 80);
        u32 want_hgt = std::min<u32>(std::max(c.sheet, 13), (room.h - 4) / 24);
        EXPECT_EQ(main.tile_wid, want_wid);
        EXPECT_EQ(main.tile_hgt, want_hgt);
        EXPECT_EQ(window_records[5].tile_wid, static_cast<u32>(std::max(c.sheet, 8))) << "the overhead map";
        EXPECT_EQ(window_records[6].tile_wid, 8u) << "a window without the map keeps its cells";
        EXPECT_EQ(win.backend.canvas(0).width(), main.window_wid);
        if (!c.mode) continue;
        // A wall, drawn on its own terrain: the sheet's tile at column 1 of row 0, stretched to the cell.
        Term_select(&window_records[0].term);
        const byte a = 0x80, none_a = 0;
        const char wall = char(0x81), none_c = 0;
        term_pict_hook(1, 1, 1, &a, &wall, &a, &wall, &none_a, &none_c);
        pixel_rect cell = paint_cells(main, 1, 1, 1);
        EXPECT_EQ(tile_src_wid, c.sheet);
        EXPECT_EQ(win.backend.canvas(0).at(cell.x, cell.y), tile_image.pixel(c.sheet, 0));
        EXPECT_NE(win.backend.canvas(0).at(cell.x, cell.y), 0u);
    }
    char key = 0;
    EXPECT_EQ(Term_read_key(&key, 0, 1), 0);
    EXPECT_EQ(key, 18) << "each choice redraws";
    Term_drop_keys();
    waiting_for_command = FALSE;
    window_flag[5] = overhead_before;
    tile_image = dib_image{};
    mask_image = dib_image{};
    graf_dir.clear();
}

// A valid sheet holding one tile was taken up, and every grid whose tile lay outside it drew nothing:
// walls, doors and the player vanished. Those grids now keep their characters.
TEST(window_tiles, a_sheet_too_small_for_the_named_tiles_leaves_those_grids_in_text) {
    window_session win;
    temp_lib lib;
    // Three features, as the sample's preference file draws them: 1 on tile (0, 0) of row 0, 2 and 3 on
    // tiles 13 and 15 of it.
    lib.write("pref/graf.prf", "F:1:0x80:0x80\nF:2:0x80:0x8D\nF:3:0x80:0x8F\n");
    lib.write("pref/font.prf", "");
    lib.use();
    temp_dir graf;
    graf_dir = graf.path;
    struct sheet_case {
        const char* what;
        int sheet_tiles, mask_tiles; // across, one row down
        bool further_drawn;          // features 2 and 3, on tiles 13 and 15 of row 0
    } cases[] = {
        {"one tile", 1, 1, false},
        {"one tile with a larger mask", 1, 16, false},
        {"a mask of one tile under a full row", 16, 1, false},
        {"a full row with its mask", 16, 16, true},
    };
    std::vector<feature_type> features(4);
    for (feature_type& f : features)
        f.d_attr = 1, f.d_char = '#';
    feature_type* const f_before = f_info;
    const u16 max_before = max_f_idx;
    f_info = features.data();
    max_f_idx = static_cast<u16>(features.size());
    for (const sheet_case& c : cases) {
        SCOPED_TRACE(c.what);
        graf.write("16X16.BMP", bitmap_rgb(16 * c.sheet_tiles, 16, std::vector<u32>(256 * c.sheet_tiles, 0x336699)));
        graf.write("mask.bmp", bitmap_rgb(16 * c.mask_tiles, 16, std::vector<u32>(256 * c.mask_tiles, 0)));
        graphics_requested = 2;
        react_to_settings();
        ASSERT_EQ(graphics_in_effect, 2);
        EXPECT_EQ(features[1].x_attr, 0x80);
        EXPECT_EQ(static_cast<byte>(features[1].x_char), 0x80) << "the tile the sheet holds";
        for (int i : {2, 3}) {
            SCOPED_TRACE(i);
            EXPECT_EQ(features[i].x_attr, c.further_drawn ? 0x80 : 1);
            EXPECT_EQ(static_cast<byte>(features[i].x_char), c.further_drawn ? 0x8D + 2 * (i - 2) : '#');
        }
        // Reloaded by the game later (its start, the visuals menu): the same.
        reset_visuals();
        EXPECT_EQ(static_cast<byte>(features[2].x_char), c.further_drawn ? 0x8D : '#');
        graphics_requested = 0;
        react_to_settings();
    }
    f_info = f_before;
    max_f_idx = max_before;
    tile_image = dib_image{};
    mask_image = dib_image{};
    graf_dir.clear();
}

} // namespace
