// The field tokenizer and the flag-line tokens.
#include "gamedata/tokenize.h"

#include "gamedata/line_numbers.h"

#include <cstdlib>

namespace {

// Moves past one quoted character starting at the "'" at t; returns where scanning goes on. A quote
// at the end of the text leaves the terminator where it is.
char* skip_quoted(char* t) {
    t++;
    if (*t == '\\') t++;
    if (!*t) return t;
    t++;
    if (!*t) return t;
    if (*t != '\'') *t = '\'';
    return t + 1;
}

} // namespace

int tokenize(char* text, int max, char** tokens, char delim1, char delim2) {
    if (max < 1) return 0;
    int n = 0;
    char* s = text;
    while (n < max - 1) {
        char* t = s;
        while (*t && *t != delim1 && *t != delim2) {
            if (*t == '\'') {
                t = skip_quoted(t);
            } else if (*t == '\\' && t[1]) {
                t += 2;
            } else {
                t++;
            }
        }
        if (!*t) break;
        *t = '\0';
        tokens[n++] = s;
        s = t + 1;
    }
    tokens[n++] = s;
    return n;
}

bool token_number(const char* field, long* out) {
    s32 value = 0;
    if (!read_leading_number(field, &value, 0)) return false;
    *out = value;
    return true;
}

char* flag_line_next(char** cursor) {
    char* s = *cursor;
    if (!*s) return nullptr;
    char* t = s;
    while (*t && *t != ' ' && *t != '|')
        t++;
    if (*t) {
        *t++ = '\0';
        while (*t == ' ' || *t == '|')
            t++;
    }
    *cursor = t;
    return s;
}
