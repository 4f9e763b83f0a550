// The window front end's own drawing surface: an RGB framebuffer with the few operations the terminal
// windows draw with (fills, frames, one-bit glyphs, copying and stretching bitmap tiles, masks).
#pragma once

#include <vector>

#include "foundation/types.h"

struct dib_image;

// A rectangle in pixels; every operation clips it to the canvas.
struct pixel_rect {
    int x, y, w, h;
};

// How copied pixels meet the canvas: replace them, AND into them (a mask), OR into them (a masked tile).
enum class pixel_op : u8 { copy, and_in, or_in };

// A glyph as a cell-sized grid of set and clear pixels: all ones where it is drawn, zero elsewhere, so
// a row is drawn by AND-ing the colour in without a branch per pixel.
struct pixel_glyph {
    int w = 0, h = 0;
    std::vector<u32> mask; // w x h
};

// The longest side of a canvas: windows are held to their display, so only a window system that grows a
// window past any display meets this, and the canvas then covers a part of it.
#define PIXEL_CANVAS_SIDE_MAX 8192

class pixel_canvas {
  public:
    // Makes the canvas w x h pixels (each held to 0..PIXEL_CANVAS_SIDE_MAX), all black; what it held is
    // lost.
    void resize(int w, int h);
    int width() const { return wid; }
    int height() const { return hgt; }
    u32 at(int x, int y) const;
    const u32* data() const { return px.data(); }
    u32* row(int y) { return px.data() + static_cast<size_t>(y) * wid; }

    void fill(pixel_rect r, u32 colour);
    // A one-pixel outline just inside the rectangle.
    void frame(pixel_rect r, u32 colour);
    // The glyph's set pixels in colour with its top left at (x, y), none outside `clip`.
    void glyph(const pixel_glyph& g, int x, int y, u32 colour, pixel_rect clip);
    // The glyph on black filling its own w x h at (x, y), which lies inside the canvas.
    void glyph_cell(const pixel_glyph& g, int x, int y, u32 colour);
    // The source rectangle of the image stretched (nearest pixel) onto the destination rectangle; the
    // part of the source outside the image counts as black.
    void blit(const dib_image& image, pixel_rect src, pixel_rect dst, pixel_op op);

  private:
    pixel_rect clipped(pixel_rect r) const;

    int wid = 0, hgt = 0;
    std::vector<u32> px;
};
