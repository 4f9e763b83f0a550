// The hit-point warning level chosen in the options, in tenths of the maximum (0..9): the game state keeps it.
#pragma once

#include "game/game_state.h"
