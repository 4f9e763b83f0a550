// The turn of the last finished level (stand-in: see the header).
#include "cave/level_turns.h"

s32 old_turn = 0;
