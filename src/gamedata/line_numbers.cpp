// Colon-separated numbers of module file lines.
#include "gamedata/line_numbers.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

bool read_line_number(const char** cursor, s32* out, int base) {
    char* after = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    long long value = std::strtoll(*cursor, &after, base);
    if (after == *cursor) return false;
    // 3000000000 fits a long long and raises no ERANGE, so the int limits must refuse it.
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    *out = static_cast<s32>(value);
    *cursor = after;
    return true;
}

bool read_whole_number(const char* text, s32* out, int base) {
    const char* at = text;
    return read_line_number(&at, out, base) && !*at;
}

bool read_leading_number(const char* text, s32* out, int base) {
    const char* at = text;
    if (read_line_number(&at, out, base)) return true;
    char* after = nullptr;
    // The failed read does not say why, so this second one tells by how far it gets: "abc"
    // consumes nothing and counts as 0, "3000000000" consumes digits and is refused.
    std::strtoll(text, &after, base);
    if (after != text) return false; // digits were there, but past 32 bits
    *out = 0;
    return true;
}

// With max 2, "1:2:3" returns 2 and leaves *end at ":3".
int read_line_numbers(const char* text, s32* out, int max, const char** end) {
    const char* at = text;
    int count = 0;
    while (count < max) {
        if (count > 0) {
            if (*at != ':') break;
            at++;
        }
        if (!read_line_number(&at, &out[count])) break;
        count++;
    }
    if (end) *end = at;
    return count;
}
