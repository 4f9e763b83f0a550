// Whether the current level's turns are running.
#include "game/level_running.h"

bool level_running = false;
