// The experience table: entry lev - 1 (times expfact / 100) is what level lev + 1 needs.
#pragma once

#include "foundation/types.h"

#include "player/player_type.h"

// Scripts may change the table; the engine reads it at each use.
extern s32 player_exp[PY_MAX_LEVEL];

// Gains or loses levels to match the experience.
void check_experience();
// Gains experience and the levels it brings.
void gain_exp(s32 amount);
