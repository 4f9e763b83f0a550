// Flags the game loop acts on between turns.
#include "game/turn_globals.h"

s32 total_pets = 0, total_pet_levels = 0;
