// Reading a macro trigger (every key of one burst) and a keymap key, untranslated.
#pragma once

#include <cstddef>

// The keys of one burst into buf (size bytes, terminated); keys past the buffer are read and dropped.
// With echo their escaped text is written at the cursor in white.
void read_macro_trigger(char* buf, size_t size, bool echo);
// One key into buf (at least two bytes), echoed.
void read_keymap_key(char* buf);
