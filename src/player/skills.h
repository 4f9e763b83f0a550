// The character's skill values as the rest of the game reads them.
#pragma once

// Values are kept as skill level × SKILL_STEP.
#define SKILL_STEP 1000

// The whole skill level of s_info entry s; 0 for an index outside the loaded skills.
int get_skill(int skill);

#include "foundation/types.h"

// A new character's starting value and modifier of skill, and storing them into the character's skills.
void calc_start_skill(s32* value, s32* mod, int skill);
void init_skill_value(s32 value, s32 mod, int skill);
