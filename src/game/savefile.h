// The savefile and the saved levels.
#pragma once

// Writes the character to its savefile; FALSE when that failed.
bool save_game();
// Loads the savefile named by savefile; FALSE when it is broken. savefile_loaded tells whether a
// living character came with it.
bool load_savefile();
// Writes the current level to its own file when the level description names a save name.
void save_persistent_level();

#include "foundation/types.h"

// The number of skills the loaded savefile knew; the module may have added more since.
extern u16 savefile_skill_count;
