// The command reader: the next command key with its count, from keys, keymaps and prefixes.
#pragma once

#include "foundation/types.h"

// The command being read or run; the dispatcher reads them.
extern s16 command_key;
extern s16 command_count;
// A direction given with the command, 0 none.
extern s16 command_dir;
// A key to take as the next command, 0 none.
extern s16 command_new;

// Reads the next command into command_key and command_count.
void read_command();
// For each "^" of a worn item's inscription followed by command_key or "*", asks "Are you sure? ";
// a "no" turns command_key into a space (later marks then compare with the space).
void inscription_confirm(const char* inscription);
