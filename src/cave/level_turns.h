// The game turn at which the last level was finished. Stand-in until the level creation driver sets it.
#pragma once

#include "foundation/types.h"

extern s32 old_turn;
