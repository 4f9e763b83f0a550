// The list of monsters on the level.
#include "monsters/monster_list.h"

u16 max_m_idx;
