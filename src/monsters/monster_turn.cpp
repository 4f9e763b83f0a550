// The monsters' turns.
#include "monsters/monster_turn.h"

s16 doppleganger_idx = 0;
s16 acting_monster_idx = 0;
