// The chaos patron's rewards and punishments.
#pragma once

#include "foundation/types.h"

#define MAX_PATRONS 16
#define PATRON_REWARD_TYPES 20

// A chaos patron: its name, the stat it favours (-1 none) and its reward code for each reward type.
struct patron_type {
    const char* name;
    int stat;
    byte rewards[PATRON_REWARD_TYPES];
};
extern const patron_type patron_table[MAX_PATRONS];

// forced 0: a random reward or punishment of the player's patron; otherwise that reward code. A patron
// index outside the table gives nothing.
void patron_reward(int forced);

// The reward type of a random reward at the player's level: 1..20 with a chance that rises with the
// level's nastiness, else 6..20.
int patron_reward_type(int lev);
// The chaos blade's sword sval for a roll of 1..the player's level.
int chaos_blade_sval(int roll);
