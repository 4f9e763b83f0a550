// Reading the fields of a data-file line: colon-separated numbers, dice, skill modifiers and the
// content that starts at a fixed column.
#pragma once

#include <cstddef>

#include "foundation/types.h"

// Reads up to max decimal integers separated by ":" from the start of text, as "%d:%d:..." would,
// and returns how many were read. A value beyond 32 bits keeps its low 32 bits. When end is given it
// receives the text after the last number read.
int line_read_ints(const char* text, s32* out, int max, const char** end = nullptr);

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
