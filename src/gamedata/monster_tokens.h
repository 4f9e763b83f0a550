// Tokens the monster, monster-ego and dungeon files share: spell frequencies, symbol lists and blows.
#pragma once

#include "foundation/types.h"

// Returned by the token readers for a token of another kind.
#define MONSTER_TOKEN_OTHER (-1)

// "1_IN_n": both frequencies become 100 / n. MONSTER_TOKEN_OTHER for any other token; PARSE_ERROR_GENERIC
// when n is no number of at least 1 (no frequency is ever a division by zero).
int monster_spell_frequency(const char* token, byte* freq_inate, byte* freq_spell);

// "R_CHAR_x": adds x to a list of `size` symbols holding *count of them; a full list skips it.
// MONSTER_TOKEN_OTHER for any other token; PARSE_ERROR_INVALID_FLAG for "R_CHAR_" with no symbol.
int monster_symbol_add(const char* token, char* list, int size, int* count);

// "method:effect:" at *cursor: both looked up exactly; the cursor moves to the text after the effect
// (the dice, or the end when no ":" follows). PARSE_ERROR_GENERIC for a missing effect or an unknown name.
// The text is cut in place.
int monster_blow_names(char** cursor, byte* method, byte* effect);
