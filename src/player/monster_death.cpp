// What a monster's death gives the player.
#include "player/monster_death.h"

int get_coin_type(const monster_race*) {
    return 0;
}

#include "monsters/monster_list.h"

bool monster_take_hit(int m_idx, int dam, bool* fear, const char*) {
    if (fear) *fear = false;
    monster_type* m = &m_list[m_idx];
    m->hp -= dam;
    if (m->hp >= 0) return false;
    delete_monster_idx(m_idx);
    return true;
}
