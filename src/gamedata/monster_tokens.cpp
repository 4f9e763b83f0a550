// Spell frequencies, symbol lists and blow names of the monster, monster-ego and dungeon files.
#include "gamedata/monster_tokens.h"

#include <cstring>

#include "gamedata/datafile.h"
#include "gamedata/line_numbers.h"
#include "gamedata/name_lookup.h"

namespace {
// Reads the tokens shared by several data files and reports through return codes: 0 for success,
// MONSTER_TOKEN_OTHER from the first two readers when the prefix differs, or a parse error.
// Because a token of another kind is not an error, a caller can offer the same token to the next
// reader. The blow reader works on a cursor instead and cuts the caller's buffer.
const char spell_prefix[] = "1_IN_";
const char symbol_prefix[] = "R_CHAR_";
} // namespace

int monster_spell_frequency(const char* token, byte* freq_inate, byte* freq_spell) {
    if (std::strncmp(token, spell_prefix, sizeof(spell_prefix) - 1)) return MONSTER_TOKEN_OTHER;
    const char* at = token + sizeof(spell_prefix) - 1;
    s32 n = 0;
    // Rejecting n below 1 first keeps the division defined; it drops the remainder, so "1_IN_3"
    // gives 33.
    if (!read_line_number(&at, &n) || n < 1) return PARSE_ERROR_GENERIC;
    *freq_inate = *freq_spell = byte(100 / n);
    return 0;
}

int monster_symbol_add(const char* token, char* list, int size, int* count) {
    if (std::strncmp(token, symbol_prefix, sizeof(symbol_prefix) - 1)) return MONSTER_TOKEN_OTHER;
    // Just one character after the prefix is taken; text behind it is ignored.
    char symbol = token[sizeof(symbol_prefix) - 1];
    if (!symbol) return PARSE_ERROR_INVALID_FLAG;
    if (*count < size) list[(*count)++] = symbol;
    return 0;
}

int monster_blow_names(char** cursor, byte* method, byte* effect) {
    char* at = *cursor;
    char* colon = std::strchr(at, ':');
    if (!colon) return PARSE_ERROR_GENERIC;
    *colon = '\0';
    char* effect_name = colon + 1;
    char* rest = std::strchr(effect_name, ':');
    if (rest)
        *rest++ = '\0';
    else
        rest = effect_name + std::strlen(effect_name);
    int m = blow_method_lookup(at);
    int e = blow_effect_lookup(effect_name);
    // The outputs and the cursor change only when both names are known, but the colons are already
    // overwritten by then.
    if (m < 0 || e < 0) return PARSE_ERROR_GENERIC;
    *method = byte(m);
    *effect = byte(e);
    *cursor = rest;
    return 0;
}
