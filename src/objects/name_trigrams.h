// The letter-trigram model that generated artifact names are drawn from.
#pragma once

#include "foundation/types.h"

// Letters a-z are 0-25; 26 is the word boundary (before a word's first letter, and its end).
#define NAME_CODES 27
// Counts of the next code after two codes, and their sums over the next code.
extern s32 name_counts[NAME_CODES][NAME_CODES][NAME_CODES];
extern s32 name_totals[NAME_CODES][NAME_CODES];
// The last generated word: 5 to 9 letters and the terminator.
extern char randart_word[10];

// Our list of lower-case names, one per line, the model is learnt from at start-up.
extern const char* const randart_name_list;

// Learns the words (runs of ASCII letters, folded to lower case) of the text.
void build_name_trigrams(const char* text);
// A new word from the model, in randart_word: 5 to 9 letters with a vowel, its first upper case.
const char* make_randart_word();
// A generated artifact name, "of Word" or "'Word'", into buffer (RANDART_NAME_LEN bytes).
void make_randart_name(char* buffer);
