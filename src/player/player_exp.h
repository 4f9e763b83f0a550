// The experience table: entry lev - 1 (times expfact / 100) is what level lev + 1 needs.
#pragma once

#include "foundation/types.h"

#include "player/player_type.h"

extern const s32 player_exp[PY_MAX_LEVEL];
