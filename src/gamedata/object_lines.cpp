// Line readers the kind, artifact, ego and random-artifact files share.
#include "gamedata/object_lines.h"

#include <cstring>

#include "gamedata/datafile.h"
#include "gamedata/flag_tables.h"
#include "gamedata/line_numbers.h"
#include "gamedata/name_lookup.h"
#include "gamedata/startup_tables.h"
#include "script/find_spell.h"

// Parses line texts common to several object files and writes the values into the caller's fields.
// Most readers return 0 or a parse error; the dice reader returns a bool and advances a cursor,
// which lets the bonus reader use it in the middle of a line. Numbers are read as s32 and then
// narrowed by plain casts. The two checks at the end judge values already stored in records.
int object_line_activation(const char* text, s16* activate) {
    if (std::strncmp(text, "HARDCORE=", 9) == 0) {
        int index = activation_lookup(text + 9);
        if (index < 0) return PARSE_ERROR_GENERIC;
        *activate = s16(index);
    } else if (std::strncmp(text, "SPELL=", 6) == 0) {
        s32 spell = lua_find_spell(text + 6);
        if (spell < 0) return PARSE_ERROR_GENERIC;
        *activate = s16(-spell);
    }
    return 0;
}

int object_line_power(const char* text, s16* power) {
    int index = find_power(text);
    if (index < 0) return PARSE_ERROR_UNDEFINED_DIRECTIVE;
    *power = s16(index);
    return 0;
}

bool object_line_dice(const char** cursor, s32* dice, s32* sides) {
    const char* at = *cursor;
    // Each test consumes text for the next, so their order is the line's format. A failure leaves
    // the caller's cursor in place, though *dice may already be written.
    if (!read_line_number(&at, dice) || *at++ != 'd' || !read_line_number(&at, sides)) return false;
    *cursor = at;
    return true;
}

int object_line_bonuses(const char* text, object_bonuses* out) {
    const char* at = text;
    s32 ac, dd, ds, bonus[3];
    if (!read_line_number(&at, &ac) || *at++ != ':' || !object_line_dice(&at, &dd, &ds) || *at++ != ':')
        return PARSE_ERROR_GENERIC;
    // Nothing is stored in out until the whole line has been read. "4:2d5:1:2:3" gives ac 4, dice
    // 2d5 and bonuses 1, 2, 3.
    if (read_line_numbers(at, bonus, 3) < 3) return PARSE_ERROR_GENERIC;
    out->ac = s16(ac);
    out->dd = byte(dd);
    out->ds = byte(ds);
    out->to_h = s16(bonus[0]);
    out->to_d = s16(bonus[1]);
    out->to_a = s16(bonus[2]);
    return 0;
}

int object_line_kind_range(const char* text, byte* tval, byte* min_sval, byte* max_sval, int* used,
                           int capacity) {
    s32 v[3];
    if (object_line_numbers(text, v, 3)) return PARSE_ERROR_GENERIC;
    // Tested before the writes because *used is the index of the next free slot; at capacity it
    // lies past the arrays.
    if (*used >= capacity) return PARSE_ERROR_GENERIC;
    tval[*used] = byte(v[0]);
    min_sval[*used] = byte(v[1]);
    max_sval[*used] = byte(v[2]);
    (*used)++;
    return 0;
}

int object_line_numbers(const char* text, s32* out, int count) {
    return read_line_numbers(text, out, count) < count ? PARSE_ERROR_GENERIC : 0;
}

bool object_power_valid(s16 power) {
    return power >= -1 && power < power_max;
}

bool object_activation_valid(s16 activate) {
    // There is no lower bound, since negative values stand for spells.
    return activate < ACTIVATION_COUNT;
}
