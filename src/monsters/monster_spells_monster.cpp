// A monster's spell at the monster it targets: whether it casts, the controlled monster's chosen
// power, the random choice, then the spell, the target's waking and the caster's lore.
#include "cave/cave_grid.h"
#include "cave/straight_path.h"
#include "foundation/random.h"
#include "magic/project.h"
#include "monsters/control.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_sides.h"
#include "monsters/monster_spell_parts.h"
#include "player/blow_projection.h"
#include "player/player_type.h"

namespace {

int effective_radius(const monster_race* r, int rad) {
    if (rad >= 1) return rad;
    return (r->flags2 & RF2_POWERFUL) ? 3 : 2;
}

// The target index as a live monster standing on its own grid, or 0.
int live_target(const monster_type* m) {
    const int t_idx = m->target;
    if (t_idx <= 0 || t_idx >= m_max || !m_list) return 0;
    const monster_type* t = &m_list[t_idx];
    if (!t->r_idx || !in_bounds(t->fy, t->fx) || cave_grid[t->fy][t->fx].m_idx != t_idx) return 0;
    return t_idx;
}

// The power the player chose, for the monster the player controls; -1 for none.
int forced_spell(const monster_type* m) {
    if (!(m->mflag & MFLAG_CONTROL)) return -1;
    const int spell = controlled_monster_spell;
    return spell >= MONSTER_SPELL_FIRST && spell < MONSTER_SPELL_END ? spell : -1;
}

void fill_cast(monster_cast& c, int m_idx, int t_idx) {
    c.m_idx = m_idx;
    c.m = &m_list[m_idx];
    c.r_idx = c.m->r_idx;
    c.r = *monster_effective_race(c.m);
    c.t_idx = t_idx;
    c.t = &m_list[t_idx];
    c.t_r_idx = c.t->r_idx;
    c.tr = *monster_effective_race(c.t);
    c.lore = monster_lore_race(c.m);
    c.rlev = c.m->level >= 1 ? c.m->level : 1;
    c.ty = c.t->fy;
    c.tx = c.t->fx;
    c.blind = player->blind != 0;
    c.see_m = !c.blind && c.m->ml;
    c.see_t = !c.blind && c.t->ml;
    c.friendly = is_friend(c.m) > 0;
    c.wake_up = false;
    c.count = 0;
    describe_monster(c.m_name, c.m, 0x00);
    describe_monster(c.m_poss, c.m, 0x22);
    describe_monster(c.t_name, c.t, 0x00);
    describe_monster(c.killer, c.m, 0x88);
}

// The target wakes only when it is still alive on its grid.
void wake_target(const monster_cast& c) {
    if (!c.wake_up || !c.t_r_idx || c.t->r_idx != c.t_r_idx) return;
    if (!in_bounds(c.ty, c.tx) || cave_grid[c.ty][c.tx].m_idx != c.t_idx) return;
    c.t->csleep = 0;
}

} // namespace

bool ball_at_grid(int m_idx, int y, int x, int typ, int dam, int rad) {
    const monster_race* r = monster_effective_race(&m_list[m_idx]);
    return blow_project(m_idx, effective_radius(r, rad), y, x, dam, typ,
                        PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL);
}

bool bolt_at_grid(int m_idx, int y, int x, int typ, int dam) {
    return blow_project(m_idx, 0, y, x, dam, typ, PROJECT_STOP | PROJECT_KILL);
}

bool monster_cast_at_monster(int m_idx) {
    monster_type* m = &m_list[m_idx];
    if (m->confused) return false;
    const monster_race* race = monster_effective_race(m);
    const int forced = forced_spell(m);
    const int chance = (race->freq_inate + race->freq_spell) / 2;
    if (forced < 0 && (!chance || rand_div_int(100) >= chance)) return false;
    if (m->target <= 0) return false;
    // A target left over from a saved game or a deleted monster is no target.
    const int t_idx = live_target(m);
    if (!t_idx) return false;
    const monster_type* t = &m_list[t_idx];
    if (t->cdis > 18 || !projectable(m->fy, m->fx, t->fy, t->fx)) return false;

    u32 f4 = race->flags4, f5 = race->flags5, f6 = race->flags6;
    spell_low_health_filter(m, race, &f4, &f5, &f6);
    if (!(f4 | f5 | f6) && forced < 0) return false;
    byte spells[96];
    const int num = spell_list(f4, f5, f6, spells);
    if ((!num && forced < 0) || !spell_player_in_play()) return false;

    monster_cast c;
    fill_cast(c, m_idx, t_idx);
    const int pick = rand_div_int(num);
    int spell = num ? spells[pick] : 0;
    if (forced >= 0) {
        spell = forced;
        controlled_monster_spell = -1;
    }
    monster_spell_effect(c, spell);
    wake_target(c);
    if (c.see_m) spell_learn_cast(c.lore, spell);
    spell_count_death(c.lore);
    return true;
}
