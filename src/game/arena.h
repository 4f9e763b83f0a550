// The arena's opponents.
#pragma once

#include "foundation/types.h"

#define ARENA_MONSTERS 29

// The opponent race for each number of arena wins.
extern s16 arena_monsters[ARENA_MONSTERS];
