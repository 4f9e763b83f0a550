// Monsters of a chosen race called next to the player, as pets or as enemies.
#include "monsters/pet_summons.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/straight_path.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"

static bool pet_summons_grid_ok(int y, int x) {
    const cave_type& c = cave_grid[y][x];
    if (!(f_info[c.feat].flags1 & FF1_FLOOR) || c.feat == FEAT_MON_TRAP) return false;
    return !c.m_idx && !(y == player->py && x == player->px);
}

bool summon_race_near_player(int r_idx, bool asleep, int status) {
    if (r_idx < 1 || r_idx >= max_r_idx) return false;
    // Special races are let through for this call only; the byte is restored whatever happens.
    const byte allowed = m_allow_special ? m_allow_special[r_idx] : 0;
    if (m_allow_special) m_allow_special[r_idx] = 1;
    bool placed = false;
    for (int tries = 0; tries < 10 && !placed; tries++) {
        int y = player->py, x = player->px;
        scatter(&y, &x, player->py, player->px, 1);
        if (pet_summons_grid_ok(y, x)) placed = place_monster_aux(y, x, r_idx, asleep, true, status);
    }
    if (m_allow_special) m_allow_special[r_idx] = allowed;
    return placed;
}

void summon_race_as_pet(int r_idx, int flag) {
    summon_race_near_player(r_idx, flag != 0, MSTATUS_PET);
}
