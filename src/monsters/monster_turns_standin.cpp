// Stand-in until monsters act: there are none to move.
#include "monsters/monster_turns.h"

s32 total_pets = 0, total_pet_levels = 0;

void run_all_monster_turns() {}
