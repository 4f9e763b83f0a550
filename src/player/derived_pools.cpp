// Maximum hit points, mana and sanity, the light radius and the carrying limit. Everything is worked in
// 64 bits and stored clamped to the 16-bit fields, so large module numbers cannot wrap a pool.
#include "player/derived_pools.h"

#include <algorithm>

#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "gamedata/startup_tables.h"
#include "magic/int_sqrt.h"
#include "objects/object_flags.h"
#include "player/derived_helpers.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/running.h"
#include "player/skills.h"
#include "player/stat_tables.h"

// A hook of format "(d)" with result "d" may replace the value computed so far.
static s64 hook_replaced(int event, s64 value) {
    // The hook takes a 32-bit argument, hence the clamp; when no hook answers, the 64-bit value
    // goes on unchanged.
    if (process_hooks_results(event, "d", "(d)", s32(std::clamp<s64>(value, INT32_MIN, INT32_MAX))))
        return hook_results[0].num;
    return value;
}

static int player_level() {
    // calc_hp reads the hit-point table at level - 1, so a level of 0 would index before its
    // start.
    return std::clamp<int>(player->lev, 1, PY_MAX_LEVEL);
}

void calc_hp() {
    player_type& p = *player;
    int lev = player_level();
    int b = stat_adj(adj_con_mhp, p.stat_ind[A_CON], true);
    // The constitution bonus counts in half points per level: a bonus of 3 at level 11 adds 33 / 2
    // = 16.
    s64 m = player_hp_table[lev - 1] + (b * lev) / 2;
    // However poor the constitution, the rolls give at least level + 1; hp_mod comes afterwards
    // and may push below that, down to 1.
    m = std::max<s64>(m, lev + 1);
    m = std::max<s64>(m + p.hp_mod, 1);
    if (skill_value(SKILL_SORCERY) > 0)
        m = std::max<s64>(m - m * get_skill_scale(SKILL_SORCERY, 50) / 100, 1);
    if (p.pgod == GOD_MELKOR) m = std::max<s64>(m - 10 * s64(p.melkor_sacrifice), 1);
    if (p.hero) m += 10;
    if (p.shero) m += 30;
    // Each point of to_l adds a fifth of the total so far: 200 with to_l 2 becomes 280.
    m += m * p.to_l / 5;
    if (const monster_race* r = player_body_race()) {
        s64 h = s64(r->hdice) * r->hside;
        // The body counts for 20% plus the possession scale. With a scale of 0, a 10d50 body gives
        // h = 100, and a character with 100 of their own ends at (10 + 100 + 100) / 3 = 70.
        h = h * (get_skill_scale(SKILL_POSSESSION, 80) + 20) / 100;
        m = (int_sqrt(h) + h + m) / 3;
    }
    if (p.disembodied)
        m = 1;
    else if (p.necro_flags & NECRO_UNDEAD)
        m = std::max<s64>(m / std::max(1, lev / 4), 1);
    m = hook_replaced(HOOK_CALC_HP, m);
    // Others divide by the maximum, so it never falls below 1 whatever a hook answers.
    s16 mhp = clamp_s16(std::max<s64>(m, 1));
    if (mhp != p.mhp) {
        // Current hit points are only cut down to a lower maximum; a higher one does not heal.
        if (p.chp >= mhp) {
            p.chp = mhp;
            p.chp_frac = 0;
        }
        p.mhp = mhp;
        p.redraw |= PR_HP;
        p.window |= PW_PLAYER;
    }
}

// The glove test only matters to casters of the schools that need free hands.
static bool casts_with_hands() {
    static const int skills[] = {SKILL_SORCERY, SKILL_MANA,  SKILL_FIRE,       SKILL_AIR,
                                 SKILL_WATER,   SKILL_EARTH, SKILL_THAUMATURGY};
    for (int s : skills)
        if (skill_value(s) > 0) return true;
    return false;
}

static bool gloves_hinder_casting(const object_type* o) {
    // Any one of these spares the caster: free action, a dexterity bonus above 0, or the ability
    // to contain a spell.
    return !(object_flag_word(o, 1) & TR2_FREE_ACT) && !((object_flag_word(o, 0) & TR1_DEX) && o->pval > 0) &&
           !(object_flag_word(o, 4) & TR5_SPELL_CONTAIN);
}

static void mana_messages() {
    player_type& p = *player;
    // Leaving before the old values are stored keeps the change pending, so a later call that is
    // not quiet still reports it.
    if (quiet_update) return;
    if (p.cumber_glove != p.old_cumber_glove) {
        msg_print(p.cumber_glove ? "Your covered hands feel unsuitable for spellcasting."
                                 : "Your hands feel more suitable for spellcasting.");
        p.old_cumber_glove = p.cumber_glove;
    }
    if (p.cumber_armor != p.old_cumber_armor) {
        msg_print(p.cumber_armor ? "The weight of your armor encumbers your movement."
                                 : "You feel able to move more freely.");
        p.old_cumber_armor = p.cumber_armor;
    }
}

void calc_mana() {
    player_type& p = *player;
    int lv = std::max<int>(p.lev, 0);
    int ind = std::max(p.stat_ind[A_INT], p.stat_ind[A_WIS]);
    s64 m = get_skill_scale(SKILL_MAGIC, 200) + (stat_adj(adj_mag_mana, ind, false) * lv) / 4;
    // The extra point goes only to those with some mana, so a character with none stays at 0.
    if (m) m++;
    if (const monster_race* r = player_body_race(); r && !p.disembodied) {
        int f = r->freq_spell ? r->freq_spell : 1;
        // A worn body replaces the mana from skill and stats: a spell frequency of 10 gives 21 -
        // 10 = 11, and 5 or less gives 1.
        m = std::max(1, 21 - 100 / f);
    }
    // The subrace figure is a percentage of the whole, the class figure an addition to it: 80 mana
    // with 50 and 25 becomes 40, then 50.
    if (race_mod_ptr) m = m * race_mod_ptr->mana / 100;
    if (cp_ptr) m += m * cp_ptr->mana / 100;
    // Grace counts up to 35000, which gives 350 / 1000, or 35% more mana.
    if (p.pgod == GOD_ERU) m += m * (std::min<s32>(p.grace, 35000) / 100) / 1000;
    if (casts_with_hands()) {
        p.cumber_glove = 0;
        const object_type* gloves = player_slot_object(INVEN_HANDS);
        if (gloves && gloves_hinder_casting(gloves)) {
            p.cumber_glove = 1;
            m = 3 * m / 4;
        }
    }
    if (p.to_m) m += m * p.to_m / 5;
    // Armour above the allowance costs one mana per 10 units of weight: 500 worn with a combat
    // scale of 100 is 200 over and costs 20.
    s64 over = (s64(worn_armour_weight()) - (get_skill_scale(SKILL_COMBAT, 500) + 200)) / 10;
    p.cumber_armor = 0;
    if (over > 0) {
        p.cumber_armor = 1;
        m -= over;
    }
    if (p.meditation) {
        // Meditation raises the current mana at every recalculation; held to the field's range.
        m += 50;
        p.csp = clamp_s16(s64(p.csp) + 50);
    }
    // The armour penalty or a hook can take the sum below zero, so the floor comes after both.
    m = std::max<s64>(hook_replaced(HOOK_CALC_MANA, m), 0);
    s16 msp = clamp_s16(m);
    if (msp != p.msp) {
        p.msp = msp;
        if (p.csp >= msp) {
            p.csp = msp;
            p.csp_frac = 0;
        }
        p.redraw |= PR_MANA;
        p.window |= PW_PLAYER;
    }
    mana_messages();
}

void calc_sanity() {
    player_type& p = *player;
    int lev = std::max<int>(p.lev, 0);
    int b = stat_adj(adj_con_mhp, p.stat_ind[A_WIS], true);
    s64 m = 5 * s64(lev + 1) + (b * lev) / 2;
    // At least 1 as well as lev + 1, so that no level can leave a zero maximum to divide by.
    s16 ms = clamp_s16(std::max<s64>(m, std::max(lev + 1, 1)));
    if (ms != p.msane) {
        // Unlike hit points and mana, current sanity moves with its maximum: 40 of 50 becomes 50
        // of 60.
        p.csane = clamp_s16(s64(p.csane) + ms - p.msane);
        p.msane = ms;
        if (p.csane >= ms) {
            p.csane = ms;
            p.csane_frac = 0;
        }
        p.redraw |= PR_SANITY;
        p.window |= PW_PLAYER;
    }
}

static int object_light(const object_type* o) {
    u32 f3 = object_flag_word(o, 2), f4 = object_flag_word(o, 3);
    // A light that needs fuel gives nothing once its timeout has run out.
    if ((f4 & TR4_FUEL_LITE) && o->timeout <= 0) return 0;
    int r = 0;
    // The flags add up, so an object with the first two gives radius 3.
    if (f3 & TR3_LITE1) r += 1;
    if (f4 & TR4_LITE2) r += 2;
    if (f4 & TR4_LITE3) r += 3;
    return r;
}

void calc_torch() {
    player_type& p = *player;
    int r = 0;
    for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; slot++)
        if (const object_type* o = player_slot_object(slot)) r += object_light(o);
    if (p.tim_lite) r += 2;
    if (p.holy) r += 1;
    r = std::min(r, 5);
    // This weak light counts only when no other source gives any.
    if (r == 0 && p.lite) r = 1;
    p.cur_lite = s16(r);
    // The radius is stored before the hooks run and read back from the record, so the caps for the
    // wilderness and for running also hold over a hook's change.
    process_hooks(HOOK_CALC_LITE, "()");
    if (p.wild_mode && p.cur_lite > 3) p.cur_lite = 3;
    if (running && view_reduce_lite && p.cur_lite > 1) p.cur_lite = 1;
    // Only a changed radius asks for the view and monster updates.
    if (p.cur_lite != p.old_lite) {
        p.update |= PU_VIEW | PU_MONSTERS;
        p.old_lite = p.cur_lite;
    }
}

void calc_spells() {
    player->new_spells = 0;
}

int weight_limit() {
    // A strength table entry of 30 gives a limit of 3000, unless a hook answers with another.
    s64 l = s64(stat_adj(adj_str_wgt, player->stat_ind[A_STR], false)) * 100;
    return int(hook_replaced(HOOK_CALC_WEIGHT, l));
}
