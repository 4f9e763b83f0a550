// Stand-ins for the level loop's state until the game driver keeps it.
#include "game/game_state.h"

s16 old_dun_level = 0;
