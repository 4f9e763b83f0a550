// What the player remembers of monster races beside what combat and sight teach.
#include "monsters/monster_lore.h"

#include "cave/tracking.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

bool race_in_range(int r_idx) {
    return r_idx > 0 && r_idx < max_r_idx;
}

// The recall window redraws when it shows the race that changed.
void refresh_if_shown(int r_idx) {
    if (tracked_race == r_idx) player->window |= PW_MONSTER;
}

} // namespace

bool lore_knows_armour(int r_idx) {
    if (!race_in_range(r_idx)) return false;
    const monster_race* r = &r_info[r_idx];
    const int kills = r->r_tkills;
    // Deeper races need fewer kills, and uniques fewer still: at level 20 a unique takes 5 (304 /
    // 63 is 4), another race 13 (304 / 24 is 12).
    if (r->flags1 & RF1_UNIQUE) return kills > 304 / (5 * r->level / 4 + 38);
    return kills > 304 / (r->level + 4);
}

bool lore_knows_blow_damage(int r_idx, int blow) {
    if (!race_in_range(r_idx) || blow < 0 || blow >= 4) return false;
    const monster_race* r = &r_info[r_idx];
    // Harder blows take longer to learn, deeper races less, and each sighting of a unique counts
    // double. For 2d6 at level 16, 960 must be exceeded at 20 a sighting: 49 sightings, or 25 for
    // a unique.
    const long long seen = static_cast<long long>(r->r_blows[blow]) * (r->level + 4);
    const long long known = 80LL * r->blow[blow].d_dice * r->blow[blow].d_side;
    return known < ((r->flags1 & RF1_UNIQUE) ? 2 * seen : seen);
}

void probe_monster_lore(int m_idx) {
    if (m_idx <= 0 || m_idx >= max_m_idx || !m_list[m_idx].r_idx) return;
    // The lore belongs to the base race, so flags added by an ego or a private race are not
    // recorded.
    monster_race* r = monster_lore_race(&m_list[m_idx]);
    r->r_flags1 = r->flags1;
    r->r_flags2 = r->flags2;
    r->r_flags3 = r->flags3;
    refresh_if_shown(m_list[m_idx].r_idx);
}

void learn_monster_drops(int m_idx, int items, int gold) {
    if (m_idx <= 0 || m_idx >= max_m_idx || !m_list[m_idx].r_idx) return;
    monster_race* r = monster_lore_race(&m_list[m_idx]);
    // Keeps the largest drop seen so far, capped at 255 to fit the byte.
    if (items > r->r_drop_item) r->r_drop_item = static_cast<byte>(items < 255 ? items : 255);
    if (gold > r->r_drop_gold) r->r_drop_gold = static_cast<byte>(gold < 255 ? gold : 255);
    // Masked with the race's own flags, so only drop qualities it really has are learned.
    r->r_flags1 |= r->flags1 & (RF1_DROP_GOOD | RF1_DROP_GREAT);
    refresh_if_shown(m_list[m_idx].r_idx);
}
