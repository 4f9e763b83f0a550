// How the game ended.
#include "game/game_end_state.h"

u16 noscore = 0;
s16 total_winner = 0;
char died_from[DIED_FROM_SIZE] = "";
