// The geometry and drawing of a terminal window's cells.
#include "platform/window_paint.h"

#include "foundation/colors.h"
#include "platform/display.h"
#include "platform/font_face.h"
#include "platform/react.h"
#include "platform/term_windows.h"

pixel_rect paint_cells(const window_record& w, int x, int y, int n, int rows) {
    int tw = static_cast<int>(w.tile_wid), th = static_cast<int>(w.tile_hgt);
    return {static_cast<int>(w.border_left) + x * tw, static_cast<int>(w.border_top) + y * th, n * tw,
            rows * th};
}

void paint_clear(pixel_canvas* c, const window_record& w) {
    c->fill(paint_cells(w, 0, 0, static_cast<int>(w.cols), static_cast<int>(w.rows)), 0);
}

void paint_wipe(pixel_canvas* c, const window_record& w, int x, int y, int n) {
    c->fill(paint_cells(w, x, y, n), 0);
}

void paint_text(pixel_canvas* c, const window_record& w, const font_face* font, int x, int y, int n,
                byte attr, const char* text) {
    pixel_rect run = paint_cells(w, x, y, n);
    // The common case, a font as large as the cell and a run inside the canvas: each cell is written
    // once, glyph and background together.
    if (font && font->width() == static_cast<int>(w.tile_wid) &&
        font->height() == static_cast<int>(w.tile_hgt) && run.x >= 0 && run.y >= 0 &&
        run.x + run.w <= c->width() && run.y + run.h <= c->height()) {
        u32 colour = win_colour[attr];
        for (int i = 0; i < n; i++)
            c->glyph_cell(font->glyph(static_cast<byte>(text[i])), run.x + i * font->width(), run.y, colour);
        return;
    }
    c->fill(run, 0);
    if (!font) return;
    int dx = (static_cast<int>(w.tile_wid) - font->width()) / 2;
    int dy = (static_cast<int>(w.tile_hgt) - font->height()) / 2;
    u32 colour = win_colour[attr];
    for (int i = 0; i < n; i++) {
        pixel_rect cell = paint_cells(w, x + i, y, 1);
        c->glyph(font->glyph(static_cast<byte>(text[i])), cell.x + dx, cell.y + dy, colour, run);
    }
}

void paint_cursor(pixel_canvas* c, const window_record& w, int x, int y, int cols, int rows) {
    c->frame(paint_cells(w, x, y, cols, rows), win_colour[TERM_YELLOW]);
}

namespace {

struct tile_geometry {
    int tw, th; // a tile in the bitmap
    pixel_rect dst;
};

pixel_rect tile_source(const tile_geometry& g, byte a, char ch) {
    return {(static_cast<byte>(ch) & 127) * g.tw, (a & 127) * g.th, g.tw, g.th};
}

// A tile that lies outside the bitmap draws as nothing: the cell stays as the layers below left it. (The
// glyphs the preference files give such tiles are taken back to text when the sheet is loaded; this
// holds for those set later.)
bool tile_inside(const dib_image& image, pixel_rect src) {
    return src.x + src.w <= image.width && src.y + src.h <= image.height;
}

void tile_masked(pixel_canvas* c, const tile_geometry& g, byte a, char ch) {
    pixel_rect src = tile_source(g, a, ch);
    if (!tile_inside(tile_image, src) || !tile_inside(mask_image, src)) return;
    c->blit(mask_image, src, g.dst, pixel_op::and_in);
    c->blit(tile_image, src, g.dst, pixel_op::or_in);
}

void pict_cell(pixel_canvas* c, const tile_geometry& g, byte a, char ch, byte ta, char tc, byte ea, char ec) {
    c->fill(g.dst, 0);
    if (graphics_in_effect == 1) {
        pixel_rect src = tile_source(g, a, ch);
        if (tile_inside(tile_image, src)) c->blit(tile_image, src, g.dst, pixel_op::copy);
        return;
    }
    pixel_rect terrain = tile_source(g, ta, tc);
    if (tile_inside(tile_image, terrain)) c->blit(tile_image, terrain, g.dst, pixel_op::copy);
    if ((a & 127) != (ta & 127) || (static_cast<byte>(ch) & 127) != (static_cast<byte>(tc) & 127))
        tile_masked(c, g, a, ch);
    if (ea && ec) tile_masked(c, g, ea, ec);
}

} // namespace

void paint_pict(pixel_canvas* c, const window_record& w, int x, int y, int n, const byte* attrs,
                const char* chars, const byte* terrain_attrs, const char* terrain_chars,
                const byte* overlay_attrs, const char* overlay_chars) {
    if (!graphics_in_effect) {
        paint_wipe(c, w, x, y, n);
        return;
    }
    int z = use_zoom ? zoom_factor : 1;
    int dw = static_cast<int>(use_bigtile ? 2 * w.tile_wid : w.tile_wid) * z;
    int dh = static_cast<int>(w.tile_hgt) * z;
    for (int i = 0; i < n; i++) {
        pixel_rect cell = paint_cells(w, x + i, y, 1);
        tile_geometry g{tile_src_wid, tile_src_hgt, {cell.x, cell.y, dw, dh}};
        pict_cell(c, g, attrs[i], chars[i], terrain_attrs[i], terrain_chars[i], overlay_attrs[i],
                  overlay_chars[i]);
    }
}
