// The three glyph tables the visual menu edits and dumps (monster races, object kinds, features), seen
// through one descriptor.
#pragma once

#include "foundation/types.h"

struct glyph_fields {
    const char* name; // "" for a record without one
    byte* d_attr;
    char* d_char;
    byte* x_attr;
    char* x_char;
};

struct glyph_table {
    const char* noun;      // "monster", "object", "feature": titles and messages
    const char* label;     // "Monster", "Object", "Terrain": the edit line
    const char* dump_head; // "Monster", "Object", "Feature": the dump's comment
    char letter;           // the dump's line letter
    bool can_restore;      // 'd' gives back the default glyph
    int* cursor;           // the record being edited, kept between uses of the menu
    int (*count)();
    glyph_fields (*fields)(int i);
};

extern const glyph_table monster_glyphs, object_glyphs, feature_glyphs;

// Appends the table's "R:", "K:" or "F:" lines: 0 done, -1 when the file could not be written.
int dump_glyph_table(const glyph_table& table, const char* file);
