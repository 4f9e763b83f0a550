// The shared lasting-effect line of the feature and dungeon files.
#include "gamedata/effect_line.h"

#include <climits>

#include "gamedata/datafile.h"
#include "gamedata/line_numbers.h"
#include "gamedata/name_lookup.h"

int read_effect_line(const char* line, s32* dice, s32* sides, s32* frequency, s32* type, int slots) {
    int slot = 0;
    while (slot < slots && (dice[slot] || sides[slot]))
        slot++;
    if (slot == slots) return PARSE_ERROR_GENERIC;
    const char* at = line + 2;
    s32 d, s, f, t;
    if (!read_line_number(&at, &d) || *at++ != 'd' || !read_line_number(&at, &s) || *at++ != ':' ||
        !read_line_number(&at, &f) || *at++ != ':')
        return PARSE_ERROR_GENERIC;
    // The file gives the frequency in tens of game turns; one whose turns pass 32 bits is refused.
    if (f < -(INT_MAX / 10) || f > INT_MAX / 10) return PARSE_ERROR_GENERIC;
    if (!read_line_number(&at, &t)) {
        t = projection_lookup(at);
        if (t < 0) return PARSE_ERROR_GENERIC;
    }
    dice[slot] = d;
    sides[slot] = s;
    frequency[slot] = f * 10;
    type[slot] = t;
    return 0;
}
