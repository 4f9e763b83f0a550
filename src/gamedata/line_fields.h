// Reading the fields of a data-file line beyond its numbers: dice, skill modifiers and the content
// that starts at a fixed column.
#pragma once

#include <cstddef>

#include "foundation/types.h"

// The text from column at, or NULL when the line is shorter than that: a line like "S:D:" has no
// seventh character to start from.
char* line_from(char* line, size_t at);

// "XdY" as a whole text: TRUE with both numbers.
bool line_read_dice(const char* text, s32* dice, s32* sides);

// One skill-modifier pair "<c>base:<c>mod:skill" (c one of "+-=%"): the codes, the values and the
// skill name. FALSE when a part is missing.
struct skill_modifier_fields {
    byte base_code;
    s32 base;
    byte mod_code;
    s32 mod;
    char* skill;
};
bool line_read_skill_modifier(char* text, skill_modifier_fields* out);
