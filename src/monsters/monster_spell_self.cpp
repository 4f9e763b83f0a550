// The spells a monster casts on itself, at the player or at a monster alike: haste and heal.
#include "cave/tracking.h"
#include "monsters/monster_list.h"
#include "monsters/monster_spell_parts.h"
#include "player/pending_work.h"
#include "player/player_type.h"

void spell_haste_self(monster_type* m, bool tell, bool to_monsters, const char* m_name) {
    int gain = 0;
    if (m->mspeed < m->speed + 10)
        gain = 10;
    else if (m->mspeed < m->speed + 20)
        gain = 2;
    if (!gain) return;
    if (tell) spell_say(to_monsters, "%^s starts moving faster.", m_name);
    // The speed is a byte: a fast monster hasted again stays at the top of it.
    const int speed = m->mspeed + gain;
    m->mspeed = static_cast<byte>(speed < 255 ? speed : 255);
}

void spell_heal_self(int m_idx, int rlev, bool see_m, bool tell, bool to_monsters, const char* m_name,
                     const char* m_poss) {
    monster_type* m = &m_list[m_idx];
    const long long hp = static_cast<long long>(m->hp) + 6LL * rlev;
    if (hp >= m->maxhp) {
        m->hp = m->maxhp;
        spell_say(to_monsters, see_m ? "%^s looks completely healed!" : "%^s sounds completely healed!",
                  m_name);
    } else {
        m->hp = static_cast<s32>(hp);
        spell_say(to_monsters, see_m ? "%^s looks healthier." : "%^s sounds healthier.", m_name);
    }
    if (tracked_monster == m_idx) player->redraw |= PR_HEALTH;
    if (m->monfear) {
        m->monfear = 0;
        if (tell) spell_say(to_monsters, "%^s recovers %s courage.", m_name, m_poss);
    }
}
