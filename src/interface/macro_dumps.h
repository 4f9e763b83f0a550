// The macro and keymap dumps: preference lines that the preference interpreter reads back.
#pragma once

// Append to the file of that name in the user folder: 0 done, -1 when it could not be read, written or
// closed (the file is then as it was).
int dump_macros_to_file(const char* file);
// Only the current keyset's keymaps.
int dump_keymaps_to_file(const char* file);
