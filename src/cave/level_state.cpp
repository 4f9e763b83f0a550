// The current level's state.
#include "cave/level_state.h"

s16 dun_level;
s16 current_dungeon_idx;
u32 level_flags1, level_flags2;
bool level_ready;
s16 monster_level;
s16 object_level;
s16 level_rating;
bool special_feeling_flag;
