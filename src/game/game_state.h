// The game driver's state that other subsystems consult.
#pragma once

#include "foundation/types.h"

// Set when the first level is about to run: from then on messages are recorded and redraws happen.
extern bool8 character_ready;

#define PLAYER_BASE_SIZE 32
// The character's name in the form used for file names.
extern char player_base[PLAYER_BASE_SIZE];
