// Whether the character has won the game.
#pragma once

#include "foundation/types.h"

// 0 not yet, 1 a winner, 2 a god.
extern s16 total_winner;
