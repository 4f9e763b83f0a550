// The thaumaturgy spells the character gains at random.
#pragma once

#define MAX_RANDOM_SPELLS 100

// How many random spells the character has.
extern int random_spell_count;
// Adds a random spell of about the level.
void gain_random_spell(int level);
