// Small tests and changes of texts.
#include "foundation/text_helpers.h"

#include <cctype>
#include <cstring>

#include "foundation/colors.h"
#include "foundation/message_ring.h"
#include "gamedata/options.h"

bool char_is_vowel(int c) {
    switch (c) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u':
    case 'A':
    case 'E':
    case 'I':
    case 'O':
    case 'U':
        return true;
    default:
        return false;
    }
}

// Compares without regard to case and returns -1, 0 or 1; a null text counts as empty, so it
// equals "" and sorts before longer texts.
int string_icmp(const char* a, const char* b) {
    if (!a) a = "";
    if (!b) b = "";
    for (;; a++, b++) {
        // The cast keeps characters above 127 from reaching toupper as negative values, which it
        // doesn't accept.
        int ca = std::toupper(static_cast<unsigned char>(*a));
        int cb = std::toupper(static_cast<unsigned char>(*b));
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) return 0;
    }
}

void string_lower(char* text) {
    if (!text) return;
    // Only the first 256 characters are changed; the rest of a longer text keeps its case.
    for (int i = 0; i < 256 && text[i]; i++) {
        text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    }
}

bool prefix(const char* text, const char* start) {
    if (!text || !start) {
        if (alert_failure) message_add(1, "prefix() called with null argument!", TERM_RED);
        return false;
    }
    // An empty start matches every text.
    return std::strncmp(text, start, std::strlen(start)) == 0;
}
