// The monsters' phase of a game turn.
#pragma once

#include "foundation/types.h"

// Filled by the monster phase, read by the world step's mana regeneration; the game loop zeroes them
// before each phase.
extern s32 total_pets, total_pet_levels;

// Every monster with enough energy takes its turn.
void run_all_monster_turns();
