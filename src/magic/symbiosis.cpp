// The symbiotic command: hypnotising never-moving pets, wearing and waking them, and their powers.
#include "magic/symbiosis.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/straight_path.h"
#include "cave/tracking.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "interface/targeting.h"
#include "magic/aimed_spells.h"
#include "magic/effect_types.h"
#include "magic/magic_power.h"
#include "magic/monster_power_menu.h"
#include "magic/skill_power_use.h"
#include "magic/skill_powers.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_level.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_summon.h"
#include "monsters/symbiote.h"
#include "objects/floor.h"
#include "objects/item_commands.h"
#include "objects/item_prompt.h"
#include "objects/item_use.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Any buffer handed to symbiotic_info must hold at least this many characters.
constexpr int info_size = 80;
constexpr int success_sound = 12;

// What a power did: the cost is paid unless the player cancelled.
enum class outcome { done, cancelled };

// Gives null after telling the player, so callers just stop without a message of their own.
object_type* worn_symbiote() {
    object_type* o = &player->inventory_real[INVEN_CARRY];
    if (o->k_idx) return o;
    msg_print("You are not in symbiosis.");
    return nullptr;
}

bool known_race(s32 r_idx) {
    return r_idx > 0 && r_idx < max_r_idx;
}

const monster_race* effective_race(const monster_type& m) {
    // A monster with a race record of its own is judged by that; otherwise the record comes from
    // its race and ego.
    return m.own_race ? m.own_race : race_info_idx(m.r_idx, m.ego);
}

bool hypnosis_refused(const monster_type& m) {
    const monster_race* r = effective_race(m);
    if (!(r->flags1 & RF1_NEVER_MOVE)) {
        msg_print("You can only hypnotise monsters that cannot move.");
        return true;
    }
    if (m.status != MSTATUS_PET && m.status != MSTATUS_COMPANION) {
        msg_print("You can only hypnotise pets and companions.");
        return true;
    }
    if (r->flags9 & RF9_SPECIAL_GENE) {
        msg_print("You cannot hypnotise this monster.");
        return true;
    }
    return false;
}

// Turns the pet into an object on its grid. Only backing out of the direction prompt is free: an
// empty grid or an unsuitable monster still answers done, and so costs the power.
outcome hypnotise() {
    msg_print("Hypnotise which pet?");
    int dir;
    if (!get_rep_dir(&dir)) return outcome::cancelled;
    const int y = player->py + ddy[dir], x = player->px + ddx[dir];
    const int m_idx = in_bounds(y, x) ? cave_grid[y][x].m_idx : 0;
    if (!m_idx) {
        msg_print("There is no pet here !");
        return outcome::done;
    }
    const monster_type& m = m_list[m_idx];
    object_type held;
    // Without the module's kind the pet stays as it is: it would vanish into nothing.
    if (hypnosis_refused(m) || !item_use_prepare(&held, TV_HYPNOS, 1)) return outcome::done;
    held.number = 1;
    // The object carries the monster's state: race in pval, hit points in pval2, maximum in pval3,
    // then experience and level. The other functions here read the pval fields in this same
    // layout.
    held.pval = m.r_idx;
    held.pval2 = m.hp;
    held.pval3 = m.maxhp;
    held.exp = s32(m.exp);
    held.elevel = m.level;
    item_use_make_known(&held);
    held.ident |= IDENT_STOREB;
    // The object is filled and dropped before the monster is deleted, because m refers to the list
    // entry that the deletion gives up.
    drop_near(&held, 0, y, x);
    delete_monster_at(y, x);
    track_monster_health(0);
    return outcome::done;
}

// A free floor grid scattered ever farther from the player; false when none was found.
bool release_spot(int* y, int* x) {
    // The distance grows from 2 to 99 with one try at each, so near grids are preferred. A grid
    // off the level, occupied, not floor or holding a monster trap moves on to the next distance.
    for (int d = 2; d < 100; d++) {
        scatter(y, x, player->py, player->px, d);
        if (!in_bounds(*y, *x)) continue;
        const cave_type& c = cave_grid[*y][*x];
        if ((f_info[c.feat].flags1 & FF1_FLOOR) && c.feat != FEAT_MON_TRAP && !c.m_idx) return true;
    }
    return false;
}

outcome release() {
    int item;
    item_tester_tval = TV_HYPNOS;
    if (!get_item_aux(&item, "Awaken which monster? ", "You have no monster to awaken.", USE_FLOOR))
        return outcome::cancelled;
    const object_type* held = get_object(item);
    int y, x;
    // Everything that can fail comes before the object is used up, and each failure counts as
    // cancelled, so neither the monster nor the cost is lost.
    if (!held || !known_race(held->pval) || !release_spot(&y, &x)) return outcome::cancelled;
    const s16 m = place_monster_one(y, x, held->pval, 0, false, MSTATUS_PET);
    if (!m) return outcome::cancelled;
    // Experience goes in first; the stored hit points are written afterwards, so they stand
    // whatever the experience did to them.
    give_monster_exp(m, held->exp, true);
    m_list[m].hp = held->pval2;
    m_list[m].maxhp = held->pval3;
    use_up(item, 1, false);
    return outcome::done;
}

outcome symbiote_powers(bool great) {
    const object_type* o = worn_symbiote();
    // Having no symbiote counts as done, not cancelled, so the power is still paid for.
    if (!o || !known_race(o->pval)) return outcome::done;
    // A negative result from the power menu is treated as the player backing out, which makes the
    // power free.
    return use_monster_powers(o->pval, great, false, true) < 0 ? outcome::cancelled : outcome::done;
}

void heal_symbiote() {
    object_type* o = worn_symbiote();
    if (!o) return;
    // The gain is a share of the symbiote's maximum: a scaled skill of 20 gives 35 percent, or 70
    // points for a maximum of 200, and the next line stops it at that maximum.
    const s32 gain = (get_skill_scale(SKILL_SYMBIOTIC, 35) + 15) * o->pval3 / 100;
    o->pval2 = std::min(o->pval3, o->pval2 + gain);
    msg_printf("%s is healed.", symbiote_name(true));
    player->redraw |= PR_MH;
}

outcome force_symbiosis() {
    int y, x;
    // tgt_pt takes x before y, the reverse of most calls here.
    if (!tgt_pt(&x, &y)) return outcome::cancelled;
    const int m_idx = in_bounds(y, x) ? cave_grid[y][x].m_idx : 0;
    if (!m_idx) return outcome::done;
    // The powers used are those of the monster on the chosen grid, so no symbiote has to be worn.
    return use_monster_powers(m_list[m_idx].r_idx, true, false, true) < 0 ? outcome::cancelled
                                                                          : outcome::done;
}

outcome symbiotic_effect(int row, int s) {
    int dir;
    // The row is the position in symbiotic_powers, so these cases, the rows in symbiotic_info and
    // that table must keep the same order.
    switch (row) {
    case 0:
        return hypnotise();
    case 1:
        return release();
    case 2:
        if (!get_aim_dir(&dir)) return outcome::cancelled;
        fire_bolt(GF_CHARM_UNMOVING, dir, 3 * s);
        return outcome::done;
    case 3:
        symbiotic_life_share();
        return outcome::done;
    case 4:
        return symbiote_powers(false);
    case 5:
        heal_symbiote();
        return outcome::done;
    case 6:
        return symbiote_powers(true);
    case 7:
        summon_specific_friendly(player->py, player->px, dun_level, SUMMON_MINE, false);
        return outcome::done;
    case 8:
        return force_symbiosis();
    default:
        msg_print("Zap?");
        return outcome::done;
    }
}

} // namespace

bool symbiotic_life_share() {
    object_type* o = worn_symbiote();
    if (!o) return false;
    // A pool without a maximum has no health percentage to share.
    if (player->mhp <= 0 || o->pval3 <= 0) return false;
    // Both sides end at the average of their two percentages. A player at 20 of 100 and a symbiote
    // at 45 of 50 have 20 and 90 percent, so both go to 55 percent: 55 and 27 points. Divisions
    // round down, so a little health may be lost.
    const s32 p = (player->chp * 100 / player->mhp + o->pval2 * 100 / o->pval3) / 2;
    player->chp = s16(p * player->mhp / 100);
    o->pval2 = p * o->pval3 / 100;
    player->redraw |= PR_HP | PR_MH;
    player->window |= PW_PLAYER;
    return true;
}

void symbiotic_info(char* out, int row) {
    const int s = get_skill(SKILL_SYMBIOTIC);
    // Rows without a figure leave the text empty.
    out[0] = '\0';
    // The figures repeat the formulas in symbiotic_effect and heal_symbiote, and have to change
    // along with them.
    if (row == 2) format_into(out, info_size, " power %d", 3 * s);
    if (row == 5) format_into(out, info_size, " heal %d%%", get_skill_scale(SKILL_SYMBIOTIC, 35) + 15);
}

void do_cmd_symbiotic() {
    if (skill_power_refused()) return;
    const int s = get_skill(SKILL_SYMBIOTIC);
    int row;
    // Leaving the menu ends the command before anything is rolled or paid.
    if (!select_magic_power_aux(&row, symbiotic_powers, MAX_SYMBIOTIC_POWERS, symbiotic_info, s, A_INT))
        return;
    const magic_power& power = symbiotic_powers[row];
    if (!skill_power_affordable(power)) return;
    // A failed roll skips the effect but still reaches the payment below; only a cancelled effect
    // returns without paying.
    if (!skill_power_fail_roll(magic_power_chance(&power, s, A_INT))) {
        play_sound(success_sound);
        if (symbiotic_effect(row, s) == outcome::cancelled) return;
    }
    // Paid last, because only the effect itself can tell whether the player backed out. The
    // payment names A_CHR, while the chance of failure uses A_INT.
    skill_power_pay(power, A_CHR, "You have damaged your body!");
}
