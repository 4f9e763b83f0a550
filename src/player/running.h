// Running: the player moves on until something interesting happens.
#pragma once

#include "foundation/types.h"

// Steps of the run in progress (0 not running).
extern s16 running;
