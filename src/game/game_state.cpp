// The game driver's state flags.
#include "game/game_state.h"

bool8 character_ready = FALSE;
