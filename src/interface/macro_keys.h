// Reading a macro trigger (every key of one burst) and a keymap key, untranslated.
#pragma once

#include <cstddef>

#include "foundation/macros.h"

// Room for the escaped text of any key sequence the macro table holds (at most four characters a key).
#define MACRO_ESCAPED_SIZE (MACRO_ACTION_BUF * 4 + 1)

// The keys of one burst into buf (size bytes, terminated); keys past the buffer are read and dropped.
// With echo their escaped text is written at the cursor in white.
void read_macro_trigger(char* buf, size_t size, bool echo);
// One key into buf (at least two bytes), echoed.
void read_keymap_key(char* buf);
