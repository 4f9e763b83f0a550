// The window front end's drawing, checked pixel by pixel on the canvases of SDL's dummy video driver:
// text placed in cells larger than the font, picture tiles through their masks, big tiles and zoom,
// the cursor box, wipes, and the windows' geometry.
#include <gtest/gtest.h>

#include "foundation/colors.h"
#include "foundation/term.h"
#include "platform/display.h"
#include "platform/font_face.h"
#include "platform/react.h"
#include "platform/term_fonts.h"
#include "platform/term_windows.h"
#include "platform/window_paint.h"
#include "support/window_session.h"

namespace {

// The glyph's set pixels in the window's canvas, relative to the cell's top left corner.
std::vector<std::pair<int, int>> lit_pixels(const pixel_canvas& c, const window_record& w, int cell_x,
                                            int cell_y) {
    // Pixels are gathered row by row, so two results can be compared as whole vectors. Any nonzero
    // colour counts as lit and black as unlit.
    std::vector<std::pair<int, int>> out;
    // The rectangle follows the record passed in, so a copy with another cell height is scanned at
    // that height.
    pixel_rect cell = paint_cells(w, cell_x, cell_y, 1);
    for (int y = 0; y < cell.h; y++)
        for (int x = 0; x < cell.w; x++)
            if (c.at(cell.x + x, cell.y + y)) out.emplace_back(x, y);
    return out;
}

// One glyph drawn through the hook serves as the reference. The same glyph is then painted into
// cells of other heights and must be the reference moved by half the height difference.
TEST(window_drawing, text_sits_one_pixel_down_in_cells_three_taller_than_the_font) {
    window_session win;
    ASSERT_NE(term_font(0), nullptr);
    EXPECT_EQ(term_font(0)->width(), 8);
    EXPECT_EQ(term_font(0)->height(), 13);
    window_record& main = window_records[0];
    // The hook takes no window, so the main window's term has to be the selected one before the
    // call.
    Term_select(&main.term);
    // Through the terminal's text hook into the main window's canvas: the font's own cell first.
    term_text_hook(2, 1, 1, TERM_WHITE, "A");
    std::vector<std::pair<int, int>> in_font_cell = lit_pixels(win.backend.canvas(0), main, 2, 1);
    // With no lit pixels the loop below would check nothing and the later comparisons would match
    // empty against empty.
    ASSERT_FALSE(in_font_cell.empty());
    for (auto [x, y] : in_font_cell)
        EXPECT_EQ(
            win.backend.canvas(0).at(paint_cells(main, 2, 1, 1).x + x, paint_cells(main, 2, 1, 1).y + y),
            win_colour[TERM_WHITE]);
    // The shift is half of cell height less font height, rounded toward zero: (16 - 13) / 2 = 1,
    // (15 - 13) / 2 = 1 and (11 - 13) / 2 = -1.
    struct cell_case {
        u32 tile_hgt;
        byte bizarre;
        int shift; // rows the glyph moves down
    } cases[] = {{16, FALSE, 1}, {16, TRUE, 1}, {13, TRUE, 0}, {15, FALSE, 1}, {11, FALSE, -1}};
    for (const cell_case& c : cases) {
        SCOPED_TRACE(c.tile_hgt);
        // Working on a copy leaves the session's own record unchanged for the following cases.
        window_record w = main;
        w.tile_hgt = c.tile_hgt;
        w.bizarre = c.bizarre;
        pixel_canvas canvas;
        canvas.resize(100, 100);
        // A nonzero ground makes any pixel the painter fails to blacken count as lit, which breaks
        // the comparison.
        canvas.fill({0, 0, 100, 100}, 0x123456); // the run is filled black before the glyph
        paint_text(&canvas, w, term_font(0), 2, 1, 1, TERM_WHITE, "A");
        // Rows pushed out of the cell are dropped. In the 11 pixel cell, font row 0 lands on -1
        // and row 12 on 11, so rows 1 to 11 remain as 0 to 10. A constant shift keeps the scan
        // order, so no sorting is needed.
        std::vector<std::pair<int, int>> want;
        for (auto [x, y] : in_font_cell)
            if (y + c.shift >= 0 && y + c.shift < static_cast<int>(c.tile_hgt))
                want.emplace_back(x, y + c.shift);
        EXPECT_EQ(lit_pixels(canvas, w, 2, 1), want);
        EXPECT_EQ(canvas.at(paint_cells(w, 2, 1, 1).x + 7, paint_cells(w, 2, 1, 1).y), 0u);
    }
}

// A sheet of 4 x 4 tiles, two across and two down: (0, 0) solid blue terrain; (1, 0) a red plus on black
// with its mask; (0, 1) a green dot with its mask.
struct tile_sheet {
    static constexpr u32 blue = 0x0000FF, red = 0xFF0000, green = 0x00FF00;
    // Builds the sheet in the global images the painter reads and switches the graphics mode on.
    // The destructor undoes this, so the object must stay alive while tiles are painted.
    tile_sheet(int mode) {
        tile_image.width = mask_image.width = 8;
        tile_image.height = mask_image.height = 8;
        tile_image.pixels.assign(64, 0);
        // A white mask pixel lets the layer below show through and a black one takes the tile's
        // pixel, so the sheet starts out fully transparent.
        mask_image.pixels.assign(64, 0xFFFFFF);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 4; x++) {
                tile_image.pixels[y * 8 + x] = blue;
                // The terrain tile is opaque over its full 4 x 4 area.
                mask_image.pixels[y * 8 + x] = 0;
                if (x == 1 || y == 1) set(4 + x, y, red);
            }
        set(1, 5, green);
        // The source tile size turns a tile's column and row into sheet pixels: column 1 starts at
        // x = 4.
        tile_src_wid = tile_src_hgt = 4;
        graphics_in_effect = static_cast<byte>(mode);
    }
    // The images and the mode are globals, so without this reset they would leak into the next
    // case or test.
    ~tile_sheet() {
        tile_image = dib_image{};
        mask_image = dib_image{};
        graphics_in_effect = 0;
    }
    // Colours a sheet pixel and opens the mask there, keeping the two images in step. Coordinates
    // are those of the sheet, not of a tile: (1, 5) is pixel (1, 1) of tile (0, 1).
    void set(int x, int y, u32 colour) {
        tile_image.pixels[y * 8 + x] = colour;
        mask_image.pixels[y * 8 + x] = 0;
    }
};

TEST(window_drawing, picture_tiles_through_their_masks) {
    window_session win;
    // The low seven bits of the attribute give the sheet row and those of the character the
    // column. So 0x80 with 0x81 is the plus at (1, 0), and character 0x85 is column 5, at x = 20
    // of an 8 pixel wide sheet.
    const byte terrain_a = 0x80, fg_a = 0x80, dot_a = 0x81;
    const char terrain_c = char(0x80), plus_c = char(0x81), dot_c = char(0x80), outside_c = char(0x85);
    // The three pixels tell the layers apart: (0, 0) is off the plus and the dot, (1, 0) is on the
    // plus alone, and (1, 1) is on both.
    struct pict_case {
        const char* what;
        int mode;
        byte a;
        char c;
        byte ea;
        char ec;
        u32 at_0_0, at_1_0, at_1_1; // pixels of the 4 x 4 cell
    } cases[] = {
        {"mode 2: the plus over the terrain", 2, fg_a, plus_c, 0, 0, tile_sheet::blue, tile_sheet::red,
         tile_sheet::red},
        {"mode 3 likewise", 3, fg_a, plus_c, 0, 0, tile_sheet::blue, tile_sheet::red, tile_sheet::red},
        {"mode 2: a foreground equal to the terrain draws the terrain only", 2, terrain_a, terrain_c, 0, 0,
         tile_sheet::blue, tile_sheet::blue, tile_sheet::blue},
        {"mode 2: the effect layer through the mask too", 2, terrain_a, terrain_c, dot_a, dot_c,
         tile_sheet::blue, tile_sheet::blue, tile_sheet::green},
        {"mode 2: an effect with character 0 is not drawn", 2, terrain_a, terrain_c, dot_a, 0,
         tile_sheet::blue, tile_sheet::blue, tile_sheet::blue},
        {"mode 1: the foreground copied as it is", 1, fg_a, plus_c, 0, 0, 0, tile_sheet::red,
         tile_sheet::red},
        // A glyph whose tile lies past the bitmap's edge draws nothing over the terrain.
        {"mode 2: a tile outside the bitmap", 2, fg_a, outside_c, 0, 0, tile_sheet::blue, tile_sheet::blue,
         tile_sheet::blue},
        {"mode 1: a tile outside the bitmap is blank", 1, fg_a, outside_c, 0, 0, 0, 0, 0},
    };
    for (const pict_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case because the mode is set in the constructor.
        tile_sheet sheet(c.mode);
        window_record w = window_records[0];
        // Cells as large as the source tiles mean no stretching, so cell pixels match tile pixels
        // one to one.
        w.tile_wid = w.tile_hgt = 4;
        pixel_canvas canvas;
        canvas.resize(40, 40);
        // The pairs are passed as foreground, terrain, then effect, each as a pointer to a run of
        // one cell.
        paint_pict(&canvas, w, 1, 1, 1, &c.a, &c.c, &terrain_a, &terrain_c, &c.ea, &c.ec);
        pixel_rect cell = paint_cells(w, 1, 1, 1);
        EXPECT_EQ(canvas.at(cell.x, cell.y), c.at_0_0);
        EXPECT_EQ(canvas.at(cell.x + 1, cell.y), c.at_1_0);
        EXPECT_EQ(canvas.at(cell.x + 1, cell.y + 1), c.at_1_1);
    }
}

// A big tile doubles the width and a zoom factor of 2 doubles both sides, so together they turn a
// 4 x 4 cell into a 16 x 8 picture.
TEST(window_drawing, big_tiles_and_zoom_stretch_the_tile) {
    window_session win;
    tile_sheet sheet(2);
    const byte a = 0x80;
    const char plus = char(0x81), terrain = char(0x80);
    struct size_case {
        bool bigtile, zoom;
        int drawn_w, drawn_h; // in pixels, with 4 x 4 cells
    } cases[] = {{false, false, 4, 4}, {true, false, 8, 4}, {false, true, 8, 8}, {true, true, 16, 8}};
    for (const size_case& c : cases) {
        SCOPED_TRACE(std::string(c.bigtile ? "big tile" : "") + (c.zoom ? " zoom" : ""));
        use_bigtile = c.bigtile;
        use_zoom = c.zoom;
        zoom_factor = c.zoom ? 2 : 1;
        window_record w = window_records[0];
        w.tile_wid = w.tile_hgt = 4;
        pixel_canvas canvas;
        canvas.resize(60, 60);
        // An effect character of 0 leaves the effect layer out, so just the plus and the terrain
        // are drawn.
        const byte no_a = 0;
        const char no_c = 0;
        paint_pict(&canvas, w, 0, 0, 1, &a, &plus, &a, &terrain, &no_a, &no_c);
        pixel_rect cell = paint_cells(w, 0, 0, 1);
        // The plus's vertical bar is column 1 of 4: stretched, it covers column drawn_w / 4 .. 2 * drawn_w
        // / 4.
        int sx = c.drawn_w / 4, sy = c.drawn_h - 1;
        // The bottom row comes from source row 3, clear of the plus's horizontal bar, so red here
        // can come from the vertical bar alone. At a drawn width of 16 the bar starts at column 4.
        EXPECT_EQ(canvas.at(cell.x + sx, cell.y + sy), tile_sheet::red);
        // The last column comes from source column 3, where the mask lets the terrain through.
        EXPECT_EQ(canvas.at(cell.x + c.drawn_w - 1, cell.y + sy), tile_sheet::blue);
        EXPECT_EQ(canvas.at(cell.x + c.drawn_w, cell.y), 0u) << "nothing drawn past the drawn size";
        EXPECT_EQ(canvas.at(cell.x, cell.y + c.drawn_h), 0u);
    }
    // These settings are globals that outlive the session, so they are put back for the tests that
    // follow.
    use_bigtile = use_zoom = FALSE;
    zoom_factor = 1;
}

TEST(window_drawing, the_cursor_box_covers_a_big_tile) {
    window_session win;
    window_record& main = window_records[0];
    Term_select(&main.term);
    u32 yellow = win_colour[TERM_YELLOW];
    struct cursor_case {
        bool bigtile, zoom;
        int cols, rows;
    } cases[] = {{false, false, 1, 1}, {true, false, 2, 1}, {true, true, 4, 2}};
    for (const cursor_case& c : cases) {
        SCOPED_TRACE(c.cols);
        use_bigtile = c.bigtile;
        use_zoom = c.zoom;
        zoom_factor = c.zoom ? 2 : 1;
        // The filler cells of a big tile hold attribute 255.
        for (int x = 1; x < 4; x++)
            main.term.shown->attrs[0][x] = main.term.shown->attrs[1][x] = TERM_TILE_FILLER;
        // Clears the previous case's outline so that it cannot be mistaken for this one's.
        win.backend.canvas(0).fill({0, 0, 200, 200}, 0);
        // The call names just the starting cell, so the box's extent has to be worked out by the
        // hook. The filler cells are present in the first case too, where the box must still be
        // one cell.
        term_cursor_hook(0, 0);
        pixel_rect box = paint_cells(main, 0, 0, c.cols, c.rows);
        const pixel_canvas& canvas = win.backend.canvas(0);
        EXPECT_EQ(canvas.at(box.x, box.y), yellow);
        EXPECT_EQ(canvas.at(box.x + box.w - 1, box.y + box.h - 1), yellow);
        EXPECT_EQ(canvas.at(box.x + box.w, box.y), 0u);
        EXPECT_EQ(canvas.at(box.x + 2, box.y + 2), 0u) << "an outline, not a fill";
    }
    use_bigtile = use_zoom = FALSE;
    zoom_factor = 1;
}

TEST(window_drawing, wipes_and_clears_make_cells_black) {
    window_session win;
    window_record& main = window_records[0];
    Term_select(&main.term);
    pixel_canvas& canvas = win.backend.canvas(0);
    // White beforehand makes a wiped pixel distinguishable from one that was not touched.
    canvas.fill({0, 0, canvas.width(), canvas.height()}, 0xFFFFFF);
    term_wipe_hook(3, 2, 2);
    pixel_rect run = paint_cells(main, 3, 2, 2);
    // Opposite corners of the two cell run are black while the pixels just left and right of it
    // stay white, which pins down the run's horizontal limits.
    EXPECT_EQ(canvas.at(run.x, run.y), 0u);
    EXPECT_EQ(canvas.at(run.x + run.w - 1, run.y + run.h - 1), 0u);
    EXPECT_EQ(canvas.at(run.x + run.w, run.y), 0xFFFFFFu);
    EXPECT_EQ(canvas.at(run.x - 1, run.y), 0xFFFFFFu);
    Term_xtra(TERM_XTRA_CLEAR, 0);
    // The main window's border is two pixels wide, so (2, 2) is the first pixel of cell (0, 0).
    EXPECT_EQ(canvas.at(2, 2), 0u);
    EXPECT_EQ(canvas.at(0, 0), 0xFFFFFFu) << "the border is not part of the cells";
}

TEST(window_drawing, window_geometry_and_tracking_sizes) {
    window_session win;
    window_record& main = window_records[0];
    main.cols = 100;
    main.rows = 30;
    main.tile_wid = 8;
    main.tile_hgt = 16;
    // The size is derived from the cell counts and cell size set above, plus two border pixels per
    // side: 100 * 8 + 4 = 804 and 30 * 16 + 4 = 484.
    fit_window_size(&main);
    EXPECT_EQ(main.window_wid, 804);
    EXPECT_EQ(main.window_hgt, 484);
    // Carries the computed size over to the real window, so it has to follow the fitting step.
    apply_window_size(&main);
    int w = 0, h = 0;
    SDL_GetWindowSize(win.backend.sdl_window(0), &w, &h);
    EXPECT_EQ(w, 804);
    EXPECT_EQ(h, 484 + win.backend.strip_height()) << "the menu strip sits above the cells";
    struct tracking_case {
        int window;
        u32 tile_wid, tile_hgt;
        int min_w, min_h, max_w, max_h;
    } cases[] = {
        // 8 x 2 cells and the borders, one pixel taller for the main window; 255 x 255 cells and the
        // borders and one cell less a pixel.
        {0, 8, 16, 8 * 8 + 4, 2 * 16 + 4 + 1, 255 * 8 + 4 + 7, 255 * 16 + 4 + 15},
        {3, 8, 13, 8 * 8 + 2, 2 * 13 + 2, 255 * 8 + 2 + 7, 255 * 13 + 2 + 12},
        {5, 1, 1, 8 + 2, 2 + 2, 255 + 2, 255 + 2},
    };
    for (const tracking_case& c : cases) {
        SCOPED_TRACE(c.window);
        window_records[c.window].tile_wid = c.tile_wid;
        window_records[c.window].tile_hgt = c.tile_hgt;
        int min_w, min_h, max_w, max_h;
        window_tracking_sizes(c.window, &min_w, &min_h, &max_w, &max_h);
        EXPECT_EQ(min_w, c.min_w);
        EXPECT_EQ(min_h, c.min_h);
        // The extra cell less a pixel keeps the count at 255: for window 0 the maximum is 2051,
        // while a 256th column would need 256 * 8 + 4 = 2052. With 1 x 1 cells the extra is zero.
        EXPECT_EQ(max_w, c.max_w);
        EXPECT_EQ(max_h, c.max_h);
    }
}

} // namespace
