// Monster experience and levels.
#pragma once

#include "foundation/types.h"

#define MONSTER_LEVEL_MAX 150

// The experience at which a monster reaches the level: 6 * min(level, 150)^3.
u32 monster_exp_for_level(int level);
// Levels the monster up while its experience allows.
void raise_monster_level(int m_idx, bool silent);
// Adds experience (saturating), then levels up.
void give_monster_exp(int m_idx, s32 exp, bool silent);
// Raises the monster to the level (at most 150) at once.
void monster_set_level(int m_idx, int level);
