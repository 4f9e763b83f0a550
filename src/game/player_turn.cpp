// The player's turn. Only the repetition state exists so far; the turn itself comes with the game loop.
#include "game/player_turn.h"

s16 command_repeat;
s16 resting;
