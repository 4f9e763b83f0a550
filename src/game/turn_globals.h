// Counts the monster pass keeps for the game loop between turns.
#pragma once

#include "foundation/types.h"
#include "game/game_state.h"

// The pets met by the monster pass and the sum of their levels; the loop zeroes both before it.
extern s32 total_pets, total_pet_levels;
