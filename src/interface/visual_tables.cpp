// The glyph tables of the visual menu and their dumps.
#include "interface/visual_tables.h"

#include <string>

#include "foundation/format.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "interface/pref_dump.h"

namespace {

// Gives monsters, objects and terrain one common form, so the same code can walk and dump any of
// them. A glyph_table supplies a count, a cursor and a function returning glyph_fields for an
// index, and dump_glyph_table works through these alone. The cursors live here and keep their
// positions between uses.
int monster_cursor = 0, object_cursor = 0, feature_cursor = 0;

// The result points into the live record, so writing through it changes the game's own table. A
// name offset of 0 becomes an empty name, which the dump skips.
template <typename T> glyph_fields fields_of(T& record, const char* names) {
    return {.name = record.name ? names + record.name : "",
            .d_attr = &record.d_attr,
            .d_char = &record.d_char,
            .x_attr = &record.x_attr,
            .x_char = &record.x_char};
}

} // namespace

// The count is a function so that max_r_idx is read at each call, not when this table is
// initialised.
const glyph_table monster_glyphs = {
    .noun = "monster",
    .label = "Monster",
    .dump_head = "Monster",
    .letter = 'R',
    .can_restore = false,
    .cursor = &monster_cursor,
    .count = [] { return int(max_r_idx); },
    .fields = [](int i) { return fields_of(r_info[i], r_name); },
};

const glyph_table object_glyphs = {
    .noun = "object",
    .label = "Object",
    .dump_head = "Object",
    .letter = 'K',
    .can_restore = false,
    .cursor = &object_cursor,
    .count = [] { return int(max_k_idx); },
    .fields = [](int i) { return fields_of(k_info[i], k_name); },
};

const glyph_table feature_glyphs = {
    .noun = "feature",
    .label = "Terrain",
    .dump_head = "Feature",
    .letter = 'F',
    .can_restore = true,
    .cursor = &feature_cursor,
    .count = [] { return int(max_f_idx); },
    .fields = [](int i) { return fields_of(f_info[i], f_name); },
};

int dump_glyph_table(const glyph_table& table, const char* file) {
    std::string text = format_shared("\n\n# %s attr/char definitions\n\n", table.dump_head);
    for (int i = 0; i < table.count(); i++) {
        glyph_fields g = table.fields(i);
        // Skipped entries still use up their index, so the numbers written match the table.
        if (!g.name[0]) continue;
        text += format_shared("# %s\n", g.name);
        // Monster 5 with attr 1 and char 'a' becomes R:5:0x01:0x61. The cast to byte keeps a
        // negative char at two hex digits.
        text +=
            format_shared("%c:%d:0x%02X:0x%02X\n\n", table.letter, i, int(*g.x_attr), int(byte(*g.x_char)));
    }
    text += "\n\n\n\n";
    // The whole section is built first and handed over in one call, whose result is returned.
    return pref_dump_append(file, text);
}
