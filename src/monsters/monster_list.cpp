// The list of monsters on the level.
#include "monsters/monster_list.h"

u16 max_m_idx;
monster_type* m_list = nullptr;
monster_type* m_list_spare = nullptr;
s16 m_max = 1;
