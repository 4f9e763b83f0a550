// Breeding: a breeder's copy born next to it, now and then a kin race instead.
#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "cave/straight_path.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_sides.h"
#include "monsters/monster_status.h"
#include "monsters/monster_summon.h"
#include "player/timed_effects.h"

namespace {

// Monsters in the 3 x 3 square around (y, x), its centre included; grids off the level count as empty.
int monsters_around(int y, int x) {
    int k = 0;
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if (in_bounds(y + dy, x + dx) && cave_grid[y + dy][x + dx].m_idx) k++;
    return k;
}

// A kin race of the parent's symbol, drawn with the mutation filter in place for this draw only. The
// symbol is set before the table is prepared: prepared first, the draw would follow whatever symbol the
// last kin summon left.
s16 mutated_race(const monster_type* parent) {
    race_filters_kept kept;
    summon_kin_type = monster_effective_race(parent)->d_char;
    mon_num_filter = race_ok_kin_mutation;
    get_mon_num_prep();
    return get_mon_num(dun_level + 5);
}

} // namespace

bool race_ok_kin_mutation(int r_idx) {
    if (r_idx <= 0 || r_idx >= max_r_idx) return false;
    const monster_race* r = &r_info[r_idx];
    return (r->flags8 & RF8_DUNGEON) && r->d_char == summon_kin_type && !(r->flags1 & RF1_UNIQUE) &&
           r->level >= dun_level;
}

bool breed_monster(int m_idx, bool as_pet, bool clone) {
    if (no_breeds) {
        msg_print("It tries to breed but he fails!");
        return false;
    }
    const monster_type* parent = &m_list[m_idx];
    int py = parent->fy, px = parent->fx;
    for (int tries = 0; tries < 18; tries++) {
        int y = py, x = px;
        scatter(&y, &x, py, px, 1);
        if (!grid_open_for_monster(y, x)) continue;
        int race = parent->r_idx;
        if (!clone && rand_div_int(100) < 3) race = mutated_race(parent);
        if (!place_monster_aux(y, x, race, false, false, as_pet ? MSTATUS_PET : MSTATUS_ENEMY)) return false;
        if (clone) m_list[cave_grid[y][x].m_idx].smart |= SM_CLONED;
        return true;
    }
    return false;
}

bool multiply_monster(int m_idx) {
    const monster_type* m = &m_list[m_idx];
    int k = monsters_around(m->fy, m->fx);
    if (k >= 4) return false;
    if (k > 0 && rand_div_int(10 * k) != 0) return false;
    if (!breed_monster(m_idx, is_friend(m) > 0, false)) return false;
    if (m->ml) monster_lore_race(m)->r_flags4 |= RF4_MULTIPLY;
    return true;
}
