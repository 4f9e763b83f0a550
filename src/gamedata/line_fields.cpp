// Reading the fields of a data-file line.
#include "gamedata/line_fields.h"

#include <cstring>

#include "gamedata/line_numbers.h"
#include "gamedata/name_lookup.h"

// A column equal to the length passes and gives the empty text at the terminator.
char* line_from(char* line, size_t at) {
    return std::strlen(line) < at ? nullptr : line + at;
}

// "2d6" gives 2 and 6, while "2d6+1" is refused. The outputs may already be changed when this
// returns false.
bool line_read_dice(const char* text, s32* dice, s32* sides) {
    const char* s = text;
    if (!read_line_number(&s, dice) || *s != 'd') return false;
    s++;
    if (!read_line_number(&s, sides)) return false;
    return *s == '\0';
}

bool line_read_skill_modifier(char* text, skill_modifier_fields* out) {
    const char* s = text;
    if (!*s) return false;
    out->base_code = byte(mego_modifier_code(*s++));
    if (!read_line_number(&s, &out->base) || *s != ':' || !s[1]) return false;
    s++;
    out->mod_code = byte(mego_modifier_code(*s++));
    if (!read_line_number(&s, &out->mod) || *s != ':' || !s[1]) return false;
    // The name is not copied: skill points into text and lasts only as long as that buffer.
    out->skill = text + (s + 1 - text);
    return true;
}
