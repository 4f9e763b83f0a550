// Summoning and breeding.
#pragma once

#include "foundation/types.h"

#define SUMMON_ANT 11
#define SUMMON_SPIDER 12
#define SUMMON_HOUND 13
#define SUMMON_HYDRA 14
#define SUMMON_ANGEL 15
#define SUMMON_DEMON 16
#define SUMMON_UNDEAD 17
#define SUMMON_DRAGON 18
#define SUMMON_HI_UNDEAD 21
#define SUMMON_HI_DRAGON 22
#define SUMMON_WRAITH 31
#define SUMMON_UNIQUE 32
#define SUMMON_HI_DEMON 39
#define SUMMON_KIN 40
#define SUMMON_DAWN 41
#define SUMMON_THUNDERLORD 49
#define SUMMON_BLUE_HORROR 50
#define SUMMON_MINE 53

// Set by summoning while it draws: the dungeon's race rules do not apply.
extern bool summon_bypass_rules;
// The symbol kin summons look for.
extern char summon_kin_type;

// Stand-in until summoning is built: nothing is summoned.
bool summon_specific(int y, int x, int lev, int type);
// Stand-in until summoning is built: no pet is summoned.
bool summon_specific_friendly(int y, int x, int lev, int type, bool group);

// Exchanges whatever stands on the two grids: monsters, the player or nobody.
void swap_grid_occupants(int y1, int x1, int y2, int x2);

// Stand-in until breeding is built: the monster does not breed (false).
bool multiply_monster(int m_idx);
