// Flags the game loop acts on between turns.
#include "game/turn_globals.h"

bool monsters_shimmer = false;
bool monsters_need_repair = false;
