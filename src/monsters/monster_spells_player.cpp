// A hostile monster's spell at the player: whether it casts, the spells it leaves out, its choice, its
// failure and the player's anti-magic, then the spell and what the race's lore learns of it.
#include <cstring>

#include "cave/straight_path.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/options.h"
#include "magic/project.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_move.h"
#include "monsters/monster_names.h"
#include "monsters/monster_sides.h"
#include "monsters/monster_spell_parts.h"
#include "player/blow_projection.h"
#include "player/player_type.h"

namespace {

const u32 bolt_spells4 = RF4_ARROW_1 | RF4_ARROW_2 | RF4_ARROW_3 | RF4_ARROW_4;
const u32 bolt_spells5 = RF5_BO_ACID | RF5_BO_ELEC | RF5_BO_FIRE | RF5_BO_COLD | RF5_BO_POIS | RF5_BO_NETH |
                         RF5_BO_WATE | RF5_BO_MANA | RF5_BO_PLAS | RF5_BO_ICEE | RF5_MISSILE;
const u32 summon_spells4 = RF4_S_ANIMAL;
// S_BUG and every spell after it in flags6.
const u32 summon_spells6 = ~(RF6_S_BUG - 1);

int effective_radius(const monster_type* m, int rad) {
    if (rad >= 1) return rad;
    return (monster_effective_race(m)->flags2 & RF2_POWERFUL) ? 3 : 2;
}

// Steps 1-3: a hostile, clear-headed monster targeting the player, in range, that rolls to cast.
// *innate is cleared when innate attacks are left out this turn.
bool wants_to_cast(const monster_type* m, const monster_race* r, bool* innate) {
    if (m->target != 0 || m->confused || (m->mflag & MFLAG_NICE) || is_friend(m) >= 0) return false;
    if ((r->flags7 & RF7_MORTAL) && player->fate_no_mortal) return false;
    const int chance = (r->freq_inate + r->freq_spell) / 2;
    if (!chance || rand_div_int(100) >= chance) return false;
    *innate = stupid_monsters || rand_div_int(100) < 2 * chance;
    return m->cdis <= 18 && projectable(m->fy, m->fx, player->py, player->px);
}

// Step 7: bolts need a clear path and summons room at the player.
void remove_blocked_spells(const monster_type* m, const monster_race* r, u32* f4, u32* f5, u32* f6) {
    if (stupid_monsters || (r->flags2 & RF2_STUPID)) return;
    if (((*f4 & bolt_spells4) || (*f5 & bolt_spells5)) &&
        !clear_walk_path(m->fy, m->fx, player->py, player->px)) {
        *f4 &= ~bolt_spells4;
        *f5 &= ~bolt_spells5;
    }
    if (((*f4 & summon_spells4) || (*f6 & summon_spells6)) && !summon_possible(player->py, player->px)) {
        *f4 &= ~summon_spells4;
        *f6 &= ~summon_spells6;
    }
}

// Steps 4-8: the spells left, in number order; their count (0: no cast).
int castable_spells(int m_idx, const monster_race* r, bool innate, byte* spells) {
    const monster_type* m = &m_list[m_idx];
    u32 f4 = innate ? r->flags4 : 0, f5 = r->flags5, f6 = r->flags6;
    spell_low_health_filter(m, r, &f4, &f5, &f6);
    if (!(f4 | f5 | f6)) return 0;
    remove_bad_spells(m_idx, &f4, &f5, &f6);
    if (!(f4 | f5 | f6)) return 0;
    remove_blocked_spells(m, r, &f4, &f5, &f6);
    if (!(f4 | f5 | f6)) return 0;
    const int num = spell_list(f4, f5, f6, spells);
    return spell_player_in_play() ? num : 0;
}

bool disrupted_by_anti_magic(const monster_type* m, int spell) {
    return spell_is_magic(spell) && player->antimagic_dis >= m->cdis && rand_div_int(100) < player->antimagic;
}

} // namespace

bool bolt_at_player(int m_idx, int typ, int dam) {
    return blow_project(m_idx, 0, player->py, player->px, dam, typ, PROJECT_STOP | PROJECT_KILL);
}

bool ball_at_player(int m_idx, int typ, int dam, int rad) {
    return blow_project(m_idx, effective_radius(&m_list[m_idx], rad), player->py, player->px, dam, typ,
                        PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL);
}

bool monster_cast_at_player(int m_idx) {
    player_cast c;
    c.m_idx = m_idx;
    c.m = &m_list[m_idx];
    c.r_idx = c.m->r_idx;
    c.r = *monster_effective_race(c.m);
    c.lore = monster_lore_race(c.m);
    c.rlev = c.m->level >= 1 ? c.m->level : 1;
    c.blind = player->blind != 0;
    c.seen = !c.blind && c.m->ml;

    bool innate = true;
    if (!wants_to_cast(c.m, &c.r, &innate)) return false;
    byte spells[96];
    const int num = castable_spells(m_idx, &c.r, innate, spells);
    if (!num) return false;

    describe_monster(c.m_name, c.m, 0x00);
    describe_monster(c.m_poss, c.m, 0x22);
    describe_monster(c.killer, c.m, 0x88);
    const int spell = stupid_monsters ? spells[rand_div_int(num)] : choose_attack_spell(m_idx, spells, num);
    if (!spell) return false;
    if (spell_is_magic(spell) && !(c.r.flags2 & RF2_STUPID) && rand_div_int(100) < 25 - (c.rlev + 3) / 4) {
        msg_printf("%^s tries to cast a spell, but fails.", c.m_name);
        return true;
    }
    if (disrupted_by_anti_magic(c.m, spell)) {
        char owner[MONSTER_DESC_SIZE];
        describe_monster(owner, c.m, DM_POSSESSIVE);
        msg_printf("Your anti-magic field disrupts %^s spell.", owner);
    } else {
        player_spell_effect(c, spell);
    }
    // The lore goes to the race record itself: the caster may be gone by now.
    if (c.seen) spell_learn_cast(c.lore, spell);
    spell_count_death(c.lore);
    return true;
}
