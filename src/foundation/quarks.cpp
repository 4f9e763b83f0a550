// The quark table: owned copies of shared texts, never removed while the program runs.
#include "foundation/quarks.h"

#include <cstring>

#include "foundation/memory.h"

// Entry 0 is the empty text, so quark_str never hands out NULL.
static char quark_empty[] = "";
static char* quark_table[QUARK_MAX] = {quark_empty};
static s16 quark_count = 1;

s16 quark_add(const char* text) {
    if (!text) return 0;
    for (s16 i = 1; i < quark_count; i++) {
        if (std::strcmp(quark_table[i], text) == 0) return i;
    }
    if (quark_count >= QUARK_MAX) return 0;
    quark_table[quark_count] = string_dup(text);
    return quark_count++;
}

const char* quark_str(int i) {
    if (i < 0 || i >= quark_count) return quark_table[0];
    return quark_table[i];
}

void quark_reset() {
    for (s16 i = 1; i < quark_count; i++) {
        string_release(quark_table[i]);
        quark_table[i] = nullptr;
    }
    quark_count = 1;
}
