// The player's target.
#pragma once

#include "foundation/types.h"

// Stand-in until targeting is built: the monster the player targets, 0 none.
extern s16 target_who;
