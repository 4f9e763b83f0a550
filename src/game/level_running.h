// Whether the current level's turns are running: the game state's level_running.
#pragma once

#include "game/game_state.h"
