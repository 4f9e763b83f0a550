// Ego monsters: the effective race of a race with an ego, and the choice of an ego for a new monster.
#pragma once

#include "foundation/types.h"
#include "gamedata/monster_info.h"

// Modifier kinds of an ego's packed numbers (amount * 4 + kind).
#define MEGO_ADD 0
#define MEGO_SUB 1
#define MEGO_FIX 2
#define MEGO_PRC 3

// The record race_info_idx fills for a race with an ego; every such call overwrites it.
extern monster_race ego_race_scratch;

// r_info[r_idx] itself for ego 0, else ego_race_scratch filled for the pair.
monster_race* race_info_idx(int r_idx, int ego);
// value changed by amount as kind says; an unknown kind warns and gives 0.
s32 apply_mego_modifier(s32 value, s32 amount, int kind);
// Whether the ego's flag and symbol conditions allow it on the race (ego 0 always does).
bool can_apply_mego(int r_idx, int ego);
// An ego for a new monster of the race, or 0.
int pick_monster_ego(int r_idx);
