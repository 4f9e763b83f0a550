// Flags the game loop acts on between turns.
#include "game/turn_globals.h"

bool monsters_shimmer = false;
bool monsters_need_repair = false;
s32 total_pets = 0, total_pet_levels = 0;
bool game_in_progress = true;
