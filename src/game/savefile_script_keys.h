// The scripts' own values in the savefile. Stand-in until the savefile is built: nothing is counted or
// written.
#pragma once

#include "foundation/types.h"

// How many script keys the next save writes.
extern s32 script_key_count;

// Adds n (when above 0) to the count of script keys to save.
void register_savefile(s32 n);
// Writes one key and its value while HOOK_SAVE_GAME runs. Stand-in: writes nothing.
void save_number_key(const char* key, s32 value);
