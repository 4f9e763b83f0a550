// Running. Only the state exists so far; the run itself comes with the player's movement.
#include "player/running.h"

s16 running;
