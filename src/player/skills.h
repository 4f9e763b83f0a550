// The character's skill values as the rest of the game reads them.
#pragma once

// Values are kept as skill level × SKILL_STEP.
#define SKILL_STEP 1000

// Skill numbers the engine names.
#define SKILL_SYMBIOTIC 8

// The whole skill level of s_info entry s; 0 for an index outside the loaded skills.
int get_skill(int skill);
