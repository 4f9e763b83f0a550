// The game driver's state.
#include "game/game_state.h"

bool8 character_ready = FALSE;
char player_base[PLAYER_BASE_SIZE];
