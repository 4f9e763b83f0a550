// How the game ended, as the end of a game and the score file read it.
#pragma once

#include "foundation/types.h"

#define DIED_FROM_SIZE 80

// Bits 0x000F wizard mode, 0x00F0 borg, 0xFF00 cheating: a game with any is not scored.
extern u16 noscore;
// Whether the character has won: 0 not yet, then how.
#define WINNER_NORMAL 1
#define WINNER_ULTRA 2
extern s16 total_winner;
// The cause of death ("Quitting", "Interrupting", "Ripe Old Age", or what killed the character).
extern char died_from[DIED_FROM_SIZE];
