// The monsters' turns.
#pragma once

#include "foundation/types.h"

// The last monster of a doppelganger race that acted, 0 none; every monster's movement is drawn to it.
extern s16 doppleganger_idx;
