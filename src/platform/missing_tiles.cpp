// Taking back the pictures the tile sheet lacks.
#include "platform/missing_tiles.h"

#include "interface/visual_tables.h"
#include "platform/react.h"

namespace {

bool sheet_holds(const dib_image& sheet, byte a, char c) {
    int col = static_cast<byte>(c) & 127, row = a & 127;
    return (col + 1) * tile_src_wid <= sheet.width && (row + 1) * tile_src_hgt <= sheet.height;
}

// A picture is a pair with both high bits set; the sheet and, in the masked modes, its mask hold it.
bool drawable(byte a, char c) {
    if (!(a & 0x80) || !(static_cast<byte>(c) & 0x80)) return true;
    if (!sheet_holds(tile_image, a, c)) return false;
    return graphics_in_effect < 2 || sheet_holds(mask_image, a, c);
}

int table_to_text(const glyph_table& table) {
    int taken = 0;
    for (int i = 0; i < table.count(); i++) {
        glyph_fields g = table.fields(i);
        if (drawable(*g.x_attr, *g.x_char)) continue;
        *g.x_attr = *g.d_attr;
        *g.x_char = *g.d_char;
        taken++;
    }
    return taken;
}

} // namespace

int missing_tiles_to_text() {
    if (!graphics_in_effect || tile_src_wid <= 0 || tile_src_hgt <= 0) return 0;
    return table_to_text(monster_glyphs) + table_to_text(object_glyphs) + table_to_text(feature_glyphs);
}
