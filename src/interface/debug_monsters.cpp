// The debug commands that summon, remove and change monsters.
#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/straight_path.h"
#include "foundation/messages.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "interface/debug_commands.h"
#include "interface/targeting.h"
#include "monsters/monster_level.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_summon.h"
#include "monsters/pet_summons.h"
#include "player/player_type.h"

// Summons, deletes and alters monsters directly. Random summons, numbered races and hordes are all
// placed around the player's grid, and the two numbered-race commands share one helper that checks
// the number. The level and status commands have the tester pick a grid first, then change the
// m_list entry found there; index 0 means no monster.
void wiz_summon_random(int count) {
    for (int i = 0; i < count; i++)
        summon_specific(player->py, player->px, dun_level, 0);
}

static void wiz_summon_race_status(int race, bool asleep, int status) {
    if (race < 1 || race >= max_r_idx) {
        msg_printf("There is no monster race %d: type its number (1-%d) before the command.", race,
                   max_r_idx - 1);
        return;
    }
    if (!summon_race_near_player(race, asleep, status)) msg_print("There is no room for it beside you.");
}

void wiz_summon_race(int race, bool asleep) {
    wiz_summon_race_status(race, asleep, MSTATUS_ENEMY);
}

// A pet always arrives asleep, as the key table passes only a race number.
void wiz_summon_race_as_pet(int race) {
    wiz_summon_race_status(race, true, MSTATUS_PET);
}

// The grid needs a floor feature that is neither permanent nor a monster trap, with no object and
// no monster on it.
static bool wiz_horde_grid_ok(int y, int x) {
    const cave_type& c = cave_grid[y][x];
    const u32 flags = f_info[c.feat].flags1;
    if (!(flags & FF1_FLOOR) || (flags & FF1_PERMANENT) || c.feat == FEAT_MON_TRAP) return false;
    return !c.o_idx && !c.m_idx;
}

// A horde only on a grid that qualified: when none of the tries did, none comes.
void wiz_summon_horde() {
    for (int tries = 0; tries < 999; tries++) {
        // Both start afresh on every try, as scatter writes its chosen grid into them.
        int y = player->py, x = player->px;
        scatter(&y, &x, player->py, player->px, 3);
        if (!wiz_horde_grid_ok(y, x)) continue;
        place_monster_horde(y, x);
        return;
    }
}

void wiz_zap_monsters() {
    // Slot 0 is never used as a monster, and a slot with r_idx 0 is empty; the rest go when their
    // cdis is 20 or less.
    for (int m = 1; m < m_max; m++)
        if (m_list[m].r_idx && m_list[m].cdis <= 20) delete_monster_idx(m);
}

// The monster on a grid the tester picks, or 0.
static int wiz_targeted_monster() {
    int x = 0, y = 0;
    if (!tgt_pt(&x, &y)) return 0;
    return cave_grid[y][x].m_idx;
}

void wiz_monster_gain_levels(int n) {
    const int m_idx = wiz_targeted_monster();
    if (!m_idx) return;
    monster_type& m = m_list[m_idx];
    // Experience is set first, for raise_monster_level to work from. A level 148 monster given 10
    // is held at 150.
    m.exp = monster_exp_for_level(std::clamp(m.level + n, 0, 150));
    raise_monster_level(m_idx, false);
}

void wiz_monster_status(int status) {
    if (const int m_idx = wiz_targeted_monster()) m_list[m_idx].status = s16(status);
}
