// Stand-ins until the monster subsystem keeps its list: no monster is ever made, so there is nothing to
// compact.
#include "monsters/monster_list.h"

s16 m_max = 1;
s16 m_cnt = 0;

void compact_m_list(int) {}
