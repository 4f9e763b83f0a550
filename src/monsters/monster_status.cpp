// Monsters that change race: the race a polymorph leads to, and the change itself on the map.
#include "monsters/monster_status.h"

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

constexpr int poly_draws = 1000;

bool race_is_unique(int r_idx) {
    return r_info[r_idx].flags1 & RF1_UNIQUE;
}

} // namespace

int poly_r_idx(int r_idx) {
    if (r_idx <= 0 || r_idx >= max_r_idx || race_is_unique(r_idx)) return r_idx;
    int last_level = r_info[r_idx].level;
    for (int i = 0; i < poly_draws; i++) {
        int level = (dun_level + last_level) / 2 + 5;
        int drawn = get_mon_num(level);
        if (drawn <= 0 || drawn >= max_r_idx) return r_idx;
        if (!race_is_unique(drawn)) return drawn;
        last_level = r_info[drawn].level;
    }
    return r_idx;
}

int polymorph_monster_at(int y, int x) {
    if (!in_bounds(y, x) || !m_list) return 0;
    int old_idx = cave_grid[y][x].m_idx;
    if (old_idx <= 0 || old_idx >= max_m_idx || !m_list[old_idx].r_idx) return 0;
    const monster_type& old = m_list[old_idx];
    int new_race = poly_r_idx(old.r_idx);
    if (new_race == old.r_idx) return 0;

    cave_grid[y][x].m_idx = 0;
    if (!place_monster_aux(y, x, new_race, false, false, old.status)) {
        cave_grid[y][x].m_idx = static_cast<s16>(old_idx);
        return 0;
    }
    // The old monster still names this grid, and deleting it clears the grid: the new one keeps it.
    s16 new_idx = cave_grid[y][x].m_idx;
    delete_monster_idx(old_idx);
    cave_grid[y][x].m_idx = new_idx;
    player->redraw |= PR_MAP;
    return new_idx;
}
