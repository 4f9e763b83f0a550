// Flags the game loop acts on between turns.
#pragma once

#include "foundation/types.h"
#include "game/game_state.h"

// Stand-ins until the game driver and the command dispatcher are built. Set when a monster that shimmers or
// one made asleep by its race appears, so the loop redraws or repairs them.
extern bool monsters_shimmer;
extern bool monsters_need_repair;
// The pets met by the monster pass and the sum of their levels; the loop zeroes both before it.
extern s32 total_pets, total_pet_levels;
// The character is being played (player_dead is the game state's).
extern bool game_in_progress;
