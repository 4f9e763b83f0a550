// Key sequences and their escaped text form, as preference files and the macro screens write them.
#pragma once

#include <cstddef>

// Converts escaped text ("^a", "\e", "\x41", "\101", "\[shift-F1]", ...) to keys in out, a buffer of
// size bytes, always terminated. Malformed escapes, also those cut off by the end of the text, are
// skipped; keys that do not fit are dropped. Returns the number of keys written.
size_t escaped_text_to_keys(char* out, size_t size, const char* text);
// The reverse. A key's escape is written whole or not at all; conversion stops when one does not fit.
// Returns the length written. Each key takes at most 4 characters, a named trigger more.
size_t keys_to_escaped_text(char* out, size_t size, const char* keys);
