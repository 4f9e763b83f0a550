// Keymaps: the command text each key of a keyset stands for.
#pragma once

#include "foundation/types.h"

#define KEYMAP_SETS 2
#define KEYMAP_KEYS 256
#define KEYSET_STANDARD 0
#define KEYSET_ROGUE 1

// Owned copies or NULL, by keyset and key byte.
extern char* keymap_table[KEYMAP_SETS][KEYMAP_KEYS];

// 1 while the option rogue_like_commands is on, else 0.
int keymap_current_set();
// Replaces a key's action with a copy of the text (NULL removes it). -1 for a keyset out of range.
int keymap_set_action(int keyset, byte key, const char* action);
// A digit's value; else the last digit of the key's action in the current keyset (0 without one). 5 is 0.
int get_keymap_dir(char key);
void keymap_table_clear();
