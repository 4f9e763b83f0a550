// The canvas's drawing operations, each clipped to the canvas.
#include "platform/pixel_canvas.h"

#include <algorithm>

#include "platform/bitmap_reader.h"

// Holds the pixels row by row in one vector and draws into them in software. Filling, framing,
// glyphs and blits are cut to the canvas through clipped, while glyph_cell writes directly and
// relies on its caller. A new canvas is 0 x 0, so resize has to come before any drawing. Resizing
// blackens everything and can move the storage, so pointers from row or data must be fetched again
// and the picture redrawn.
void pixel_canvas::resize(int w, int h) {
    wid = std::clamp(w, 0, PIXEL_CANVAS_SIDE_MAX);
    hgt = std::clamp(h, 0, PIXEL_CANVAS_SIDE_MAX);
    px.assign(static_cast<size_t>(wid) * hgt, 0);
}

u32 pixel_canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= wid || y >= hgt) return 0;
    return px[static_cast<size_t>(y) * wid + x];
}

// On a 100 x 100 canvas {-5, 2, 10, 4} becomes {0, 2, 5, 4}. A rectangle wholly outside gets a
// width or height of 0, never a negative one, so the callers' loops do nothing.
pixel_rect pixel_canvas::clipped(pixel_rect r) const {
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    int x1 = std::min(r.x + r.w, wid), y1 = std::min(r.y + r.h, hgt);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

void pixel_canvas::fill(pixel_rect r, u32 colour) {
    pixel_rect c = clipped(r);
    for (int y = c.y; y < c.y + c.h; y++)
        std::fill_n(row(y) + c.x, c.w, colour);
}

void pixel_canvas::frame(pixel_rect r, u32 colour) {
    fill({r.x, r.y, r.w, 1}, colour);
    fill({r.x, r.y + r.h - 1, r.w, 1}, colour);
    fill({r.x, r.y, 1, r.h}, colour);
    fill({r.x + r.w - 1, r.y, 1, r.h}, colour);
}

// Clear mask pixels leave the canvas as it was, unlike glyph_cell, which paints them black.
void pixel_canvas::glyph(const pixel_glyph& g, int x, int y, u32 colour, pixel_rect clip) {
    pixel_rect c = clipped(clip);
    for (int gy = 0; gy < g.h; gy++) {
        int py = y + gy;
        if (py < c.y || py >= c.y + c.h) continue;
        const u32* mask = &g.mask[static_cast<size_t>(gy) * g.w];
        u32* out = row(py);
        for (int gx = 0; gx < g.w; gx++) {
            int px_x = x + gx;
            if (mask[gx] && px_x >= c.x && px_x < c.x + c.w) out[px_x] = colour;
        }
    }
}

// Rows of a fixed width, so the compiler writes each in a few wide stores.
template <int W> static void glyph_rows(u32* out, size_t stride, const u32* mask, int h, u32 colour) {
    for (int gy = 0; gy < h; gy++, out += stride, mask += W) {
        u32 row[W];
        for (int gx = 0; gx < W; gx++)
            row[gx] = colour & mask[gx];
        std::copy_n(row, W, out);
    }
}

// Nothing is clipped here: a glyph past the right edge would run into the next row, and one past
// the bottom would write outside the vector.
void pixel_canvas::glyph_cell(const pixel_glyph& g, int x, int y, u32 colour) {
    u32* out = row(y) + x;
    size_t stride = static_cast<size_t>(wid);
    if (g.w == 8) return glyph_rows<8>(out, stride, g.mask.data(), g.h, colour);
    const u32* mask = g.mask.data();
    for (int gy = 0; gy < g.h; gy++, out += stride, mask += g.w)
        for (int gx = 0; gx < g.w; gx++)
            out[gx] = colour & mask[gx];
}

void pixel_canvas::blit(const dib_image& image, pixel_rect src, pixel_rect dst, pixel_op op) {
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
    pixel_rect c = clipped(dst);
    for (int y = c.y; y < c.y + c.h; y++) {
        // Offsets count from the unclipped destination, so cutting an edge does not shift the
        // picture. Multiplying before dividing keeps the scale: 16 source rows on 8 put row 3 at 3
        // * 16 / 8 = 6.
        int sy = src.y + (y - dst.y) * src.h / dst.h;
        u32* out = row(y);
        for (int x = c.x; x < c.x + c.w; x++) {
            int sx = src.x + (x - dst.x) * src.w / dst.w;
            bool inside = sx >= 0 && sy >= 0 && sx < image.width && sy < image.height;
            // A source pixel outside the image is 0, which blackens the canvas under copy and
            // and_in but changes nothing under or_in.
            u32 v = inside ? image.pixel(sx, sy) : 0;
            switch (op) {
            case pixel_op::copy:
                out[x] = v;
                break;
            case pixel_op::and_in:
                out[x] &= v;
                break;
            case pixel_op::or_in:
                out[x] |= v;
                break;
            }
        }
    }
}
