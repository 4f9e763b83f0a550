// Stand-in until monster death is built: damage, and deletion below 0 hit points.
#include "monsters/monster_list.h"
#include "player/monster_death.h"

bool monster_take_hit(int m_idx, int dam, bool* fear, const char*) {
    if (fear) *fear = false;
    monster_type* m = &m_list[m_idx];
    m->hp -= dam;
    if (m->hp >= 0) return false;
    delete_monster_idx(m_idx);
    return true;
}

void monster_death(int) {}
