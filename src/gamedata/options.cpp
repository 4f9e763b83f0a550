// The option variables and the three option tables.
#include "gamedata/options.h"

#include <cstring>

// Keeps each option both as a byte variable and as a bit in its page's word, and builds the
// variables and tables from the header's row lists. option_words_init puts the defaults into the
// words, and option_vars_from_words later copies the words into the variables, so the first must
// run before the second. Both walk option_info alone, as option_find does.
#define OPTION_DEFINE(page, bit, name, norm, desc) byte name = norm;
OPTION_MAIN_LIST(OPTION_DEFINE)
OPTION_CHEAT_LIST(OPTION_DEFINE)
OPTION_AUTOSAVE_LIST(OPTION_DEFINE)
#undef OPTION_DEFINE

#define OPTION_ROW(page, bit, name, norm, desc) {&name, norm, page, bit, 0, #name, desc},
#define OPTION_END {nullptr, 0, 0, 0, 0, nullptr, nullptr}

option_type option_info[] = {OPTION_MAIN_LIST(OPTION_ROW) OPTION_END};
option_type cheat_info[] = {OPTION_CHEAT_LIST(OPTION_ROW) OPTION_END};
option_type autosave_info[] = {OPTION_AUTOSAVE_LIST(OPTION_ROW) OPTION_END};

#undef OPTION_ROW
#undef OPTION_END

u32 option_words[OPTION_PAGES];
u32 option_masks[OPTION_PAGES];

option_type* option_find(const char* name) {
    for (option_type* op = option_info; op->description; op++)
        if (op->value && std::strcmp(op->name, name) == 0) return op;
    return nullptr;
}

void option_words_init() {
    for (option_type* op = option_info; op->description; op++) {
        if (!op->value) continue;
        u32 bit = 1u << op->bit;
        option_masks[op->page] |= bit;
        // A row touches its own bit only, so bits that belong to no row keep what they held.
        if (op->default_value) option_words[op->page] |= bit;
        else option_words[op->page] &= ~bit;
    }
}

void option_vars_from_words() {
    for (option_type* op = option_info; op->description; op++)
        if (op->value) *op->value = (option_words[op->page] & (1u << op->bit)) ? TRUE : FALSE;
}

void option_set(option_type* op, byte value) {
    *op->value = value;
    // Bit 21 gives 0x200000, for example.
    u32 bit = 1u << op->bit;
    if (value) option_words[op->page] |= bit;
    else option_words[op->page] &= ~bit;
}
