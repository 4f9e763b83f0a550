// Bitmap fonts read through FreeType (Windows .fon, PCF, BDF and the like, recognised by content):
// one fixed size, every character of the engine's 8-bit set rendered once into a cell-sized glyph.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/pixel_canvas.h"

class font_face {
  public:
    // Opens the font file and renders its 256 glyphs; with a width and height asked for (0: any) the
    // nearest fixed size is taken, or a scalable font is set to that size. NULL when the file is no
    // font FreeType can read.
    static std::unique_ptr<font_face> open(const char* path, int want_wid, int want_hgt);

    // The character cell: the font's average width and its height in pixels.
    int width() const { return wid; }
    int height() const { return hgt; }
    // The glyph of an engine byte (Latin-1, with 0x80-0x9F as code page 1252).
    const pixel_glyph& glyph(byte c) const { return glyphs[c]; }

  private:
    int wid = 0, hgt = 0;
    std::array<pixel_glyph, 256> glyphs;
};
