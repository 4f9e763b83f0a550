// Colon-separated numbers of data-file lines.
#include "gamedata/line_numbers.h"

#include <cstdlib>

bool read_line_number(const char** cursor, s32* out) {
    char* after = nullptr;
    long long value = std::strtoll(*cursor, &after, 10);
    if (after == *cursor) return false;
    *out = static_cast<s32>(static_cast<u32>(static_cast<unsigned long long>(value)));
    *cursor = after;
    return true;
}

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
