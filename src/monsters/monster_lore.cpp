// Monster lore: what probing teaches the recall.
#include "monsters/monster_lore.h"

#include "cave/tracking.h"
#include "monsters/monster_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"

void probe_monster_lore(int m_idx) {
    const monster_type& m = m_list[m_idx];
    monster_race* r = monster_lore_race(&m);
    r->r_flags1 = r->flags1;
    r->r_flags2 = r->flags2;
    r->r_flags3 = r->flags3;
    if (m.r_idx == tracked_race) player->window |= PW_MONSTER;
}
