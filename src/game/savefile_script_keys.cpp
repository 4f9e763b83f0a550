// Script keys of the savefile (stand-in: see the header).
#include "game/savefile_script_keys.h"

s32 script_key_count = 0;

void register_savefile(s32 n) {
    if (n > 0) script_key_count += n;
}

void save_number_key(const char*, s32) {}
