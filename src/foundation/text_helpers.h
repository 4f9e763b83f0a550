// Small tests and changes of texts: vowels, case-blind comparison, lower-casing, prefixes.
#pragma once

// TRUE for a, e, i, o, u in either case.
bool char_is_vowel(int c);
// −1, 0 or 1 comparing the texts without regard to case (NULL counts as the empty text).
int string_icmp(const char* a, const char* b);
// Lower-cases the text in place, its first 256 characters at most.
void string_lower(char* text);
// TRUE when text begins with start; a NULL argument is no match.
bool prefix(const char* text, const char* start);
