// Summoning: hostile monsters and pets called next to a point, drawn by summon type.
#pragma once

#include "foundation/types.h"

// Summon types; the values are the scripts' too.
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
#define SUMMON_BIZARRE1 33
#define SUMMON_BIZARRE2 34
#define SUMMON_BIZARRE3 35
#define SUMMON_BIZARRE4 36
#define SUMMON_BIZARRE5 37
#define SUMMON_BIZARRE6 38
#define SUMMON_HI_DEMON 39
#define SUMMON_KIN 40
#define SUMMON_DAWN 41
#define SUMMON_ANIMAL 42
#define SUMMON_ANIMAL_RANGER 43
#define SUMMON_HI_UNDEAD_NO_UNIQUES 44
#define SUMMON_HI_DRAGON_NO_UNIQUES 45
#define SUMMON_NO_UNIQUES 46
#define SUMMON_PHANTOM 47
#define SUMMON_ELEMENTAL 48
#define SUMMON_THUNDERLORD 49
#define SUMMON_BLUE_HORROR 50
#define SUMMON_BUG 51
#define SUMMON_RNG 52
#define SUMMON_MINE 53
#define SUMMON_HUMAN 54
#define SUMMON_SHADOWS 55
#define SUMMON_GHOST 56
#define SUMMON_QUYLTHULG 57
#define SUMMON_LUA 58

// What summon_filter lets through; 0 lets every dungeon race through.
extern s32 summon_type;
// When not 0, the next monster a summon places is raised to this level, and it goes back to 0.
extern s32 summon_specific_level;
// Set by a summon while it draws: the script summon test exists (looked up once per summon, not per race).
extern bool summon_lua_ready;
// Set by summoning while it draws: the dungeon's race rules do not apply.
extern bool summon_bypass_rules;
// The symbol kin summons and breeding mutations look for.
extern char summon_kin_type;

// One hostile monster of the type (with its pack, but for Dawn and blue horrors) near (y, x), drawn at
// level (dun_level + lev) / 2 + 5 without the dungeon's race rules; true when it stands.
bool summon_specific(int y, int x, int lev, int type);
// The same as a pet, under the dungeon's race rules; its pack comes only when group is set.
bool summon_specific_friendly(int y, int x, int lev, int type, bool group);
// The race filter summoning installs: whether the race fits summon_type.
bool summon_filter(int r_idx);

// Exchanges whatever stands on the two grids: monsters, the player or nobody.
void swap_grid_occupants(int y1, int x1, int y2, int x2);

// The turn's breeding attempt of a breeder: chance 1 in 10 per monster around it, never with 4 or more in
// its 3 x 3 square; true when an offspring was born.
bool multiply_monster(int m_idx);
// The mutation filter: a deeper non-unique dungeon race of the kin symbol.
bool race_ok_kin_mutation(int r_idx);
