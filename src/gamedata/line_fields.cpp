// Reading the fields of a data-file line.
#include "gamedata/line_fields.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "gamedata/name_lookup.h"

namespace {

// One "%d": optional spaces, a sign and digits. FALSE when no digit follows.
bool read_int(const char* text, s32* out, const char** end)
{
    const char* s = text;
    while (std::isspace(static_cast<unsigned char>(*s))) s++;
    const char* digits = (*s == '+' || *s == '-') ? s + 1 : s;
    if (!std::isdigit(static_cast<unsigned char>(*digits))) return false;
    char* stop = nullptr;
    long long v = std::strtoll(s, &stop, 10);
    *out = static_cast<s32>(static_cast<u32>(static_cast<unsigned long long>(v)));
    *end = stop;
    return true;
}

}  // namespace

int line_read_ints(const char* text, s32* out, int max, const char** end)
{
    int n = 0;
    const char* s = text;
    while (n < max) {
        if (n > 0) {
            if (*s != ':') break;
            s++;
        }
        const char* after = nullptr;
        if (!read_int(s, &out[n], &after)) {
            if (n > 0) s--;
            break;
        }
        s = after;
        n++;
    }
    if (end) *end = s;
    return n;
}

char* line_from(char* line, size_t at)
{
    return std::strlen(line) < at ? nullptr : line + at;
}

bool line_read_dice(const char* text, s32* dice, s32* sides)
{
    const char* s = nullptr;
    if (!read_int(text, dice, &s) || *s != 'd') return false;
    const char* rest = nullptr;
    if (!read_int(s + 1, sides, &rest)) return false;
    return *rest == '\0';
}

bool line_read_skill_modifier(char* text, skill_modifier_fields* out)
{
    const char* s = text;
    if (!*s) return false;
    out->base_code = byte(mego_modifier_code(*s));
    if (!read_int(s + 1, &out->base, &s) || *s != ':' || !s[1]) return false;
    s++;
    out->mod_code = byte(mego_modifier_code(*s));
    if (!read_int(s + 1, &out->mod, &s) || *s != ':' || !s[1]) return false;
    out->skill = text + (s + 1 - text);
    return true;
}
