// The monsters' turns.
#include "monsters/monster_turn.h"

s16 doppleganger_idx = 0;
