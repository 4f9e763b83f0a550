// Opening a font with FreeType and rendering its glyphs in one-bit pixels.
#include "platform/font_face.h"

#include <cstdlib>

#include "platform/curses_backend.h"
#include "platform/window_libraries.h"

namespace {

// One library for the whole run: faces are opened rarely and kept.
FT_Library font_library() {
    // The initialiser runs on the first call alone, so a failure is remembered as null too, and
    // each later open then gives up at once.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (!window_libraries_open() || freetype_api.Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

// Lets a unique_ptr own the face, so every early return in open still gives it back.
struct face_closer {
    void operator()(FT_Face f) const { freetype_api.Done_Face(f); }
};

// The fixed size nearest to the one asked for (the first when nothing is asked); false when the face
// has none and cannot be scaled either.
bool font_choose_size(FT_Face face, int want_wid, int want_hgt) {
    if (face->num_fixed_sizes > 0) {
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; i++) {
            auto miss = [&](int k) {
                // A height miss weighs four times a width miss. Asked for 8 x 16, a size of 8 x 13
                // scores 12 and one of 10 x 16 scores 2, so the second wins; on a tie the earlier
                // size stays.
                return std::abs(face->available_sizes[k].height - want_hgt) * 4 +
                       std::abs(face->available_sizes[k].width - want_wid);
            };
            if ((want_hgt || want_wid) && miss(i) < miss(best)) best = i;
        }
        return freetype_api.Select_Size(face, best) == 0;
    }
    if (!FT_IS_SCALABLE(face)) return false;
    // A width of 0 makes FreeType use the height for both; with no height asked for, 13 pixels are
    // taken.
    return freetype_api.Set_Pixel_Sizes(face, static_cast<FT_UInt>(want_wid),
                              static_cast<FT_UInt>(want_hgt ? want_hgt : 13)) == 0;
}

void font_render(FT_Face face, byte c, int ascent, pixel_glyph* g) {
    unsigned code = curses_byte_to_unicode(c);
    FT_UInt index = freetype_api.Get_Char_Index(face, code);
    // Index 0 means the font lacks the character; returning here leaves the blank mask that open
    // assigned.
    if (index == 0 || freetype_api.Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return;
    const FT_Bitmap& bm = face->glyph->bitmap;
    // bitmap_top counts upwards from the baseline, while cell rows count down: an ascent of 12 and
    // a top of 9 start the glyph at row 3.
    int left = face->glyph->bitmap_left, top = ascent - face->glyph->bitmap_top;
    for (unsigned y = 0; y < bm.rows; y++) {
        const unsigned char* src = bm.buffer + static_cast<long>(y) * bm.pitch;
        for (unsigned x = 0; x < bm.width; x++) {
            // In one-bit rows the highest bit is the leftmost pixel, so x = 10 reads bit 5 of byte
            // 1.
            bool on = bm.pixel_mode == FT_PIXEL_MODE_MONO ? (src[x / 8] >> (7 - x % 8)) & 1 : src[x] >= 128;
            int gx = left + static_cast<int>(x), gy = top + static_cast<int>(y);
            if (on && gx >= 0 && gy >= 0 && gx < g->w && gy < g->h)
                g->mask[static_cast<size_t>(gy) * g->w + gx] = ~0u;
        }
    }
}

} // namespace

std::unique_ptr<font_face> font_face::open(const char* path, int want_wid, int want_hgt) {
    FT_Library lib = font_library();
    FT_Face raw = nullptr;
    if (!lib || freetype_api.New_Face(lib, path, 0, &raw) != 0) return nullptr;
    std::unique_ptr<FT_FaceRec_, face_closer> face(raw);
    if (!font_choose_size(face.get(), want_wid, want_hgt)) return nullptr;
    // Without a Unicode map, the same codes are looked up in the font's first map.
    if (freetype_api.Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0 && face->num_charmaps > 0)
        freetype_api.Set_Charmap(face.get(), face->charmaps[0]);
    const FT_Size_Metrics& m = face->size->metrics;
    auto out = std::unique_ptr<font_face>(new font_face());
    // Metrics are in 64ths of a pixel, and adding 63 rounds up. The descender is negative below
    // the baseline: 640 and -150 give 790, hence 13 rows.
    out->hgt = static_cast<int>((m.ascender - m.descender + 63) >> 6);
    out->wid = static_cast<int>((m.max_advance + 63) >> 6);
    if (out->wid <= 0 || out->hgt <= 0 || out->wid > 256 || out->hgt > 256) return nullptr;
    int ascent = static_cast<int>((m.ascender + 63) >> 6);
    for (int c = 0; c < 256; c++) {
        pixel_glyph& g = out->glyphs[c];
        g.w = out->wid;
        g.h = out->hgt;
        g.mask.assign(static_cast<size_t>(g.w) * g.h, 0);
        // Control codes keep a blank glyph of the full cell size.
        if (c >= 0x20) font_render(face.get(), static_cast<byte>(c), ascent, &g);
    }
    return out;
}
