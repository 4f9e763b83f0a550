// The bonus calculation, step by step. Each step is a function named for what it adds; calc_bonus runs
// them in their fixed order, since later steps read what earlier ones set.
#include "player/bonus_calc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "cave/disturb.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/script_host.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "gamedata/startup_tables.h"
#include "interface/sidebar.h"
#include "monsters/monster_flags.h"
#include "objects/item_sets.h"
#include "objects/object_record.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "player/derived_helpers.h"
#include "player/derived_pools.h"
#include "player/gods.h"
#include "player/mimic_forms.h"
#include "player/pending_work.h"
#include "player/race_flags.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "player/stat_tables.h"

// The artifact whose wearer resists time.
#define ART_CONTINUUM 14

// Whether armour was too heavy for bare hands at the last message.
static bool barehand_heavy_before;

// What the speed, burden and combat steps compare against.
struct bonus_before {
    // Compared at the end of burden_speed, once the last change to speed is made, to decide on a
    // redraw.
    s16 pspeed;
    // This and see_inv are compared after the timed effects; a change in either asks for
    // PU_MONSTERS.
    u32 telepathy;
    s8 see_inv;
    s16 dis_ac, dis_to_a, invis;
};

// The sum is formed in s64 and then clamped, so a large bonus stops at the s16 limit instead of
// wrapping to the other sign.
static void add16(s16& field, s64 amount) {
    field = clamp_s16(field + amount);
}
// Raises the working value and the displayed dis_ value together, as add_dam and add_armour also
// do. Use these only for bonuses the player may see; equipment_bonus adds to the two separately
// because an unknown object must not show its numbers.
static void add_hit(s64 n) {
    add16(player->to_h, n), add16(player->dis_to_h, n);
}
static void add_dam(s64 n) {
    add16(player->to_d, n), add16(player->dis_to_d, n);
}
static void add_armour(s64 n) {
    add16(player->to_a, n), add16(player->dis_to_a, n);
}

// Every derived value back to its start.
static void reset_derived() {
    player_type& p = *player;
    std::memset(p.stat_add, 0, sizeof(p.stat_add));
    p.to_m = p.to_l = p.to_s = 0;
    p.ac = p.dis_ac = p.to_h = p.to_d = p.to_a = p.dis_to_h = p.dis_to_d = p.dis_to_a = 0;
    p.to_h_melee = p.to_d_melee = p.to_h_ranged = p.to_d_ranged = 0;
    // The base that later steps add to. monster_body_bonuses overwrites it, so a step that adds
    // speed must come after that one or its bonus is lost.
    p.pspeed = 110;
    p.crit_bonus = 0;
    // blows() leaves this 1 standing when none of its cases applies, and launcher_bonuses adds its
    // shots to num_fire.
    p.num_blow = p.num_fire = 1;
    p.throw_might = 1;
    p.xtra_might = 0;
    p.ammo_tval = 0;
    p.invis = 0;
    p.immovable = 0;
    // Most later steps only ever set these flags to 1. A new s8 flag must be added to this list,
    // or it would stay on after its source is gone.
    for (s8* f : {&p.immune_acid,   &p.immune_elec,
                  &p.immune_fire,   &p.immune_cold,
                  &p.immune_neth,   &p.resist_acid,
                  &p.resist_elec,   &p.resist_fire,
                  &p.resist_cold,   &p.resist_pois,
                  &p.resist_conf,   &p.resist_sound,
                  &p.resist_lite,   &p.resist_dark,
                  &p.resist_chaos,  &p.resist_disen,
                  &p.resist_shard,  &p.resist_nexus,
                  &p.resist_blind,  &p.resist_neth,
                  &p.resist_fear,   &p.resist_continuum,
                  &p.sensible_fire, &p.sensible_lite,
                  &p.reflect,       &p.sh_fire,
                  &p.sh_elec,       &p.wraith_form,
                  &p.anti_magic,    &p.anti_tele,
                  &p.sustain_str,   &p.sustain_int,
                  &p.sustain_wis,   &p.sustain_dex,
                  &p.sustain_con,   &p.sustain_chr,
                  &p.aggravate,     &p.teleport,
                  &p.exp_drain,     &p.magical_breath,
                  &p.water_breath,  &p.climb,
                  &p.fly,           &p.ffall,
                  &p.lite,          &p.free_act,
                  &p.see_inv,       &p.regenerate,
                  &p.hold_life,     &p.slow_digest,
                  &p.bless_blade,   &p.impact,
                  &p.auto_id,       &p.black_breath})
        *f = 0;
    // A word of ESP bits and not an s8 flag, so it is cleared apart from the list.
    p.telepathy = 0;
    p.drain_mana = p.drain_life = 0;
    p.antimagic = p.antimagic_dis = 0;
    p.precognition = 0;
}

// The abilities' starting values from race, subrace and class.
static void base_abilities() {
    player_type& p = *player;
    p.see_infra = race_ptr ? race_ptr->infra : 0;
    if (race_mod_ptr) p.see_infra = s16(p.see_infra + race_mod_ptr->infra);
    // Adds one ability over race, subrace and class through member pointers. A missing record
    // counts as 0, and the total is clamped to s16.
    auto sum = [](s16 player_race::*r, s16 player_race_mod::*m, s16 player_class::*c) {
        s64 v = 0;
        if (race_ptr) v += race_ptr->*r;
        if (race_mod_ptr) v += race_mod_ptr->*m;
        if (cp_ptr) v += cp_ptr->*c;
        return clamp_s16(v);
    };
    p.skill_dis = sum(&player_race::r_dis, &player_race_mod::r_dis, &player_class::c_dis);
    p.skill_dev = sum(&player_race::r_dev, &player_race_mod::r_dev, &player_class::c_dev);
    p.skill_sav = sum(&player_race::r_sav, &player_race_mod::r_sav, &player_class::c_sav);
    p.skill_stl = sum(&player_race::r_stl, &player_race_mod::r_stl, &player_class::c_stl);
    p.skill_srh = sum(&player_race::r_srh, &player_race_mod::r_srh, &player_class::c_srh);
    p.skill_fos = sum(&player_race::r_fos, &player_race_mod::r_fos, &player_class::c_fos);
    p.skill_thn = sum(&player_race::r_thn, &player_race_mod::r_thn, &player_class::c_thn);
    p.skill_thb = sum(&player_race::r_thb, &player_race_mod::r_thb, &player_class::c_thb);
    // Throwing starts equal to shooting; ability_scores then raises skill_thb by archery and
    // combat skill but skill_tht by character level.
    p.skill_tht = p.skill_thb;
    p.skill_dig = 0;
    // Cleared before the hooks and the form script run, so what skill_and_level_bonuses later
    // applies from these words belongs to this calculation alone.
    p.xtra_f1 = p.xtra_f2 = p.xtra_f3 = p.xtra_f4 = p.xtra_f5 = p.xtra_esp = 0;
}

// Hides the marked skills first and calls the hooks last, so a handler that shows a skill again
// has the final word.
static void hide_auto_skills() {
    for (int i = 0; s_info && i < max_s_idx; i++)
        if (s_info[i].flags1 & SKILL_AUTO_HIDE) s_info[i].hidden = 1;
    // Luck starts from its base at each run; without this the holy bonus in timed_bonuses would
    // add another 5 every time.
    player->luck_cur = player->luck_base;
    // The hooks come after reset_derived and base_abilities, which would otherwise wipe out
    // whatever a handler adds to the derived values.
    process_hooks(HOOK_CALC_BONUS, "()");
}

static void monster_body_bonuses() {
    player_type& p = *player;
    // A character without a body gets wraith form and nothing else from this step.
    if (p.disembodied) {
        p.wraith_form = 1;
        return;
    }
    const monster_race* r = player_body_race();
    if (!r) return;
    add16(p.ac, r->ac);
    // Assigned, not added: the monster's speed replaces the starting 110. With a body of speed
    // 130, a later bonus of 10 gives 140.
    p.pspeed = r->speed;
    if (r->flags1 & RF1_NEVER_MOVE) p.immovable = 1;
    if (r->flags2 & RF2_STUPID) p.stat_add[A_INT]--;
    if (r->flags2 & RF2_SMART) p.stat_add[A_INT]++;
    if (r->flags2 & RF2_REFLECTING) p.reflect = 1;
    if (r->flags2 & RF2_INVISIBLE) add16(p.invis, 20);
    if (r->flags2 & RF2_REGENERATE) p.regenerate = 1;
    if (r->flags2 & RF2_AURA_FIRE) p.sh_fire = 1;
    if (r->flags2 & RF2_AURA_ELEC) p.sh_elec = 1;
    if (r->flags2 & RF2_PASS_WALL) p.wraith_form = 1;
    if (r->flags3 & RF3_SUSCEP_FIRE) p.sensible_fire = 1;
    // A monster's immunity gives the player only the matching resistance; the immune_ fields are
    // not touched here.
    if (r->flags3 & RF3_IM_ACID) p.resist_acid = 1;
    if (r->flags3 & RF3_IM_ELEC) p.resist_elec = 1;
    if (r->flags3 & RF3_IM_FIRE) p.resist_fire = 1;
    if (r->flags3 & RF3_IM_COLD) p.resist_cold = 1;
    if (r->flags3 & RF3_IM_POIS) p.resist_pois = 1;
    if (r->flags3 & RF3_RES_NETH) p.resist_neth = 1;
    if (r->flags3 & RF3_RES_NEXU) p.resist_nexus = 1;
    if (r->flags3 & RF3_RES_DISE) p.resist_disen = 1;
    if (r->flags3 & RF3_NO_FEAR) p.resist_fear = 1;
    if (r->flags3 & RF3_NO_SLEEP) p.free_act = 1;
    if (r->flags3 & RF3_NO_CONF) p.resist_conf = 1;
    // A flying monster body gives feather fall, not the fly flag.
    if (r->flags7 & RF7_CAN_FLY) p.ffall = 1;
    if (r->flags7 & RF7_AQUATIC) p.water_breath = 1;
}

static void symbiote_bonuses() {
    const object_type* o = player_slot_object(INVEN_CARRY);
    // The carried object's pval is used as an index into r_info, so a zero or out-of-range value
    // must end the step before the lookup.
    if (!o || !r_info || o->pval <= 0 || o->pval >= max_r_idx) return;
    const monster_race& r = r_info[o->pval];
    player_type& p = *player;
    if (r.flags2 & RF2_INVISIBLE) add16(p.invis, 20);
    if (r.flags2 & RF2_REFLECTING) p.reflect = 1;
    if (r.flags7 & RF7_CAN_FLY) p.ffall = 1;
    if (r.flags7 & RF7_AQUATIC) p.water_breath = 1;
}

static void form_bonuses() {
    player_type& p = *player;
    // A mimic form takes the place of the monster body's bonuses, while the symbiote counts with
    // either. The script's blows go into bonus_blows, which blows() reads much later.
    if (p.mimic_form) {
        s32 blows = 0;
        // Asked at every recalculation, so a module without forms is not made to fail a call each time.
        if (script_has_function("calc_mimic") && call_lua("calc_mimic", "d", "d", int(p.mimic_form), &blows))
            bonus_blows += blows;
    } else {
        monster_body_bonuses();
    }
    symbiote_bonuses();
}

// The flag words a race, subrace or class grants at one level.
template <typename R> static void apply_level_flags(const R* rec, int lev) {
    // A character may lack a class, race or subrace record, and a null one grants nothing. The
    // zeros passed below stand for the object values that a level does not have.
    if (!rec) return;
    apply_flags(rec->oflags1[lev], rec->oflags2[lev], rec->oflags3[lev], rec->oflags4[lev], rec->oflags5[lev],
                rec->oesp[lev], rec->opval[lev], 0, 0, 0, 0);
}

// Keeps the level inside the per-level arrays. The callers loop from 1, so level 0 grants nothing,
// and a level past the last slot grants every entry there is.
static int levels_granted() {
    return std::clamp<int>(player->lev, 0, PLAYER_LEVEL_SLOTS - 1);
}

// Class levels, bare hands, anti-magic, skills that grant flags, race levels.
static void skill_and_level_bonuses() {
    player_type& p = *player;
    // Grants add up over levels: a level 3 character gets the entries of levels 1, 2 and 3. Class
    // grants hold in any body, unlike the race's below.
    for (int lev = 1; lev <= levels_granted(); lev++)
        apply_level_flags(cp_ptr, lev);
    if (p.melee_style == SKILL_HAND && !barehand_armor_heavy()) {
        add16(p.pspeed, get_skill_scale(SKILL_HAND, 5));
        if (get_skill(SKILL_HAND) > 24) p.free_act = 1;
    }
    if (int s = get_skill(SKILL_ANTIMAGIC); s > 0) {
        // Capped before the cast to byte: 250 + 10 is stored as 255, where a plain cast would give
        // 4.
        p.antimagic = byte(std::min(p.antimagic + s, 255));
        p.antimagic_dis = byte(std::min(p.antimagic_dis + get_skill_scale(SKILL_ANTIMAGIC, 10) + 1, 255));
        if (p.antimagic_flags & ANTIMAGIC_DISRUPT) p.anti_tele = p.resist_continuum = 1;
    }
    if (get_skill(SKILL_DAEMON) > 20) p.resist_conf = 1;
    if (get_skill(SKILL_DAEMON) > 30) p.resist_fear = 1;
    if (get_skill(SKILL_MINDCRAFT) >= 40) p.telepathy = ESP_ALL;
    if (p.astral) p.wraith_form = 1;
    // Race and subrace powers belong to the character's own body, so a monster body or a mimic
    // form suspends them.
    if (!p.body_monster && !p.mimic_form) {
        for (int lev = 1; lev <= levels_granted(); lev++) {
            apply_level_flags(race_ptr, lev);
            apply_level_flags(race_mod_ptr, lev);
        }
        if (player_has_pr1(PR1_HURT_LITE)) p.sensible_lite = 1;
    }
    // Applies the extra flag words, which were cleared in base_abilities and may have been filled
    // since by hooks or scripts.
    apply_flags(p.xtra_f1, p.xtra_f2, p.xtra_f3, p.xtra_f4, p.xtra_f5, p.xtra_esp, 0, 0, 0, 0, 0);
    // Under this option the race, subrace and class adjustments go into stat_add at each
    // calculation, on top of what body, levels and flags put there. stat_values must therefore run
    // later.
    if (p.birth_maximize)
        for (int i = 0; i < STAT_COUNT; i++) {
            s64 adj = (race_ptr ? race_ptr->r_adj[i] : 0) + (race_mod_ptr ? race_mod_ptr->r_adj[i] : 0) +
                      (cp_ptr ? cp_ptr->c_adj[i] : 0);
            add16(p.stat_add[i], adj);
        }
}

// An object counts as known when it is identified itself, or when its kind is both aware and easy
// to know. The result only decides what goes into the displayed dis_ totals.
static bool object_counts_known(const object_type* o) {
    if (o->ident & IDENT_KNOWN) return true;
    if (!k_info || o->k_idx >= max_k_idx) return false;
    const object_kind& k = k_info[o->k_idx];
    return k.aware && k.easy_know;
}

// The bonuses of one worn object.
static void equipment_bonus(int slot, const object_type* o, bool silent) {
    player_type& p = *player;
    u32 f1, f2, f3, f4, f5, esp;
    // A global switch around this one object_flags call. It must be put back at once, as other
    // callers share it; the set's own share is applied through apply_item_set below.
    skip_item_set_flags = TRUE;
    object_flags(o, &f1, &f2, &f3, &f4, &f5, &esp);
    skip_item_set_flags = FALSE;
    if (o->name1 == ART_CONTINUUM) p.resist_continuum = 1;
    // A silent calculation leaves this flag out of what apply_flags sees.
    if (silent) f4 &= ~TR4_BLACK_BREATH;
    apply_flags(f1, f2, f3, f4, f5, esp, o->pval, o->tval, o->to_h, o->to_d, o->to_a);
    if (const artifact_type* a = object_artifact(o)) apply_item_set(o->name1, a->set);
    bool known = object_counts_known(o);
    // Base armour is always shown, but the magical part only when known. An unknown shield with
    // to_a 5 raises to_a by 5 and leaves dis_to_a alone, so the total works without giving itself
    // away.
    add16(p.ac, o->ac), add16(p.dis_ac, o->ac);
    add16(p.to_a, o->to_a);
    if (known) add16(p.dis_to_a, o->to_a);
    // The kind recorded by calc_body decides, not the slot number, because a body can have several
    // weapon slots. Weapons, launchers, ammunition and tools stop here: their armour has counted,
    // but their to_h and to_d stay out of the general totals.
    int kind = p.body_slots[slot - INVEN_WIELD];
    if (kind == INVEN_WIELD || kind == INVEN_BOW || kind == INVEN_AMMO || kind == INVEN_TOOL) return;
    add16(p.to_h, o->to_h), add16(p.to_d, o->to_d);
    if (known) add16(p.dis_to_h, o->to_h), add16(p.dis_to_d, o->to_d);
}

// The armour a bare-handed fighter gets for each piece not worn.
static void barehand_armour() {
    // Heavy armour cancels the whole bonus, including that for pieces not worn.
    if (player->melee_style != SKILL_HAND || barehand_armor_heavy()) return;
    int s = get_skill(SKILL_HAND);
    if (!player_slot_object(INVEN_BODY)) add_armour(get_skill_scale(SKILL_HAND, 75));
    // The skill limits here and in the next two lines mark where each formula first gives 1: skill
    // 16 gives (16 - 13) / 3 = 1, while 15 would give 0.
    if (!player_slot_object(INVEN_OUTER) && s > 15) add_armour((s - 13) / 3);
    if (!player_slot_object(INVEN_ARM) && s > 10) add_armour((s - 8) / 3);
    if (!player_slot_object(INVEN_HEAD) && s > 4) add_armour((s - 2) / 3);
    if (!player_slot_object(INVEN_HANDS)) add_armour(s / 2);
    if (!player_slot_object(INVEN_FEET)) add_armour(s / 3);
}

static void god_bonuses() {
    player_type& p = *player;
    s32 g = p.grace;
    // Counts how many of three limits the grace has passed. The comparison is strict: grace of
    // exactly 20000 against 10000, 20000 and 30000 gives 1, and 20001 gives 2.
    auto steps = [g](s32 a, s32 b, s32 c) { return (g > a) + (g > b) + (g > c); };
    switch (p.pgod) {
    case GOD_ERU:
        p.stat_add[A_WIS] = s16(p.stat_add[A_WIS] + steps(10000, 20000, 30000));
        break;
    case GOD_MELKOR: {
        // The same count is added to three stats and taken from two: grace 25000 gives 2, so
        // strength, constitution and charisma gain 2 while intelligence and wisdom lose 2.
        int n = steps(10000, 20000, 30000);
        for (int s : {A_STR, A_CON, A_CHR})
            p.stat_add[s] = s16(p.stat_add[s] + n);
        for (int s : {A_INT, A_WIS})
            p.stat_add[s] = s16(p.stat_add[s] - n);
        // Invisibility and fire immunity need prayer as well as grace; the fire resistance below
        // comes with the god alone.
        if (p.praying && g > 5000) add16(p.invis, 30);
        if (p.praying && g > 15000) p.immune_fire = 1;
        p.resist_fire = 1;
        break;
    }
    case GOD_MANWE:
        if (p.praying) {
            // One point of speed per full 5000 grace, at most 7: grace 12000 gives 2. Negative
            // grace slows the character, since only the upper end is limited.
            add16(p.pspeed, std::min<s32>(g, 35000) / 5000);
            if (g >= 7000) p.free_act = 1;
            if (g >= 15000) p.fly = 1;
        }
        if (g >= 2000) p.ffall = 1;
        break;
    case GOD_TULKAS:
        p.stat_add[A_CON] = s16(p.stat_add[A_CON] + steps(5000, 10000, 15000));
        p.stat_add[A_STR] = s16(p.stat_add[A_STR] + steps(10000, 15000, 20000));
        break;
    default:
        break;
    }
}

// Turns the collected stat_add into stat values and table indices. It must follow each step that
// changes stat_add and come before those that read stat_ind, such as burden, combat, launcher and
// blow steps.
static void stat_values() {
    player_type& p = *player;
    for (int i = 0; i < STAT_COUNT; i++) {
        // The same adjustment is applied to the maximum and the current stat, so a drained stat
        // shows as stat_use below stat_top.
        int top = modify_stat_value(p.stat_max[i], p.stat_add[i]);
        int use = modify_stat_value(p.stat_cur[i], p.stat_add[i]);
        if (top != p.stat_top[i] || use != p.stat_use[i]) {
            p.redraw |= PR_STATS;
            p.window |= PW_PLAYER;
        }
        p.stat_top[i] = s16(top);
        p.stat_use[i] = s16(use);
        int ind = player_stat_index(use);
        // The adjustment tables are read by index, so a stat that changes but keeps its index
        // needs no new hit points, mana, sanity or spells.
        if (ind == p.stat_ind[i]) continue;
        if (i == A_CON) p.update |= PU_HP;
        if (i == A_WIS) p.update |= PU_MANA | PU_SANITY;
        if (i == A_INT) p.update |= PU_MANA | PU_SPELLS;
        p.window |= PW_PLAYER;
        p.stat_ind[i] = s16(ind);
    }
}

static void tactic_and_movement() {
    player_type& p = *player;
    // A row number past the table's end uses the last row instead of reading beyond it; the
    // movement mode below is treated the same way.
    const combat_tactic_type& t = combat_tactics[std::min<int>(p.combat_tactic, TACTIC_ROWS - 1)];
    add_hit(t.to_h), add_dam(t.to_d), add_armour(t.to_a);
    add16(p.skill_stl, t.stealth), add16(p.skill_dis, t.disarm), add16(p.skill_sav, t.saving);
    const move_mode_type& m = move_modes[std::min<int>(p.move_mode, TACTIC_ROWS - 1)];
    add16(p.pspeed, m.speed), add16(p.skill_srh, m.searching), add16(p.skill_stl, m.stealth);
    add16(p.skill_fos, m.perception);
}

// Roots hold the character up, so the stun ends. Not through set_stun: its pending work would run a
// whole calculation inside this one. The stun penalty counted above goes at the recalculation left
// pending.
static void roots_end_stun(bool silent) {
    player_type& p = *player;
    if (!p.stun) return;
    if (!silent) {
        msg_print("You are no longer stunned.");
        if (disturb_state) disturb(0, 0);
    }
    p.stun = 0;
    p.update |= PU_BONUS;
    p.redraw |= PR_STUN;
}

// The timed effects, in their order.
static void timed_bonuses(bool silent) {
    player_type& p = *player;
    // The two stages do not add up: a stun of 60 costs 20 to hit and damage, and a stun of 50
    // costs 5.
    if (p.stun > 50)
        add_hit(-20), add_dam(-20);
    else if (p.stun > 0)
        add_hit(-5), add_dam(-5);
    if (p.invuln) add_armour(100);
    if (p.tim_water_breath) p.water_breath = 1;
    if (p.tim_magic_breath) p.water_breath = p.magical_breath = 1;
    // Wraith form is worth 50 armour and reflection with a body, but only 10 armour without one.
    if (p.tim_wraith) {
        if (p.disembodied)
            add_armour(10);
        else
            add_armour(50), p.reflect = 1;
        p.wraith_form = 1;
    }
    if (p.holy) p.hold_life = 1, add16(p.luck_cur, 5);
    if (p.blessed) add_armour(5), add_hit(10);
    if (p.tim_invisible) add16(p.invis, p.tim_inv_pow);
    if (p.shield) add_armour(p.shield_power);
    if (p.hero) add_hit(12);
    if (p.tim_roots) {
        roots_end_stun(silent);
        add16(p.to_d_melee, p.tim_roots_dam);
        add_armour(p.tim_roots_ac);
    }
    // Independent of hero: with both running the bonus to hit is 12 + 24 = 36, and the armour loss
    // still applies.
    if (p.shero) add_hit(24), add_armour(-10);
    if (p.strike) add_dam(15), add_hit(15);
    if (p.meditation) add_dam(-25), add_hit(-25);
    if (p.tim_reflect) p.reflect = 1;
    if (p.tim_res_time) p.resist_continuum = 1;
    if (p.tim_ffall) p.ffall = 1;
    if (p.tim_fly) p.fly = 1;
    if (p.tim_fire_aura) p.sh_fire = 1;
    if (p.oppose_ld) p.resist_lite = p.resist_dark = 1;
    if (p.oppose_cc) p.resist_chaos = p.resist_conf = 1;
    if (p.oppose_ss) p.resist_sound = p.resist_shard = 1;
    if (p.oppose_nex) p.resist_nexus = 1;
    if (p.tim_mental_barrier) p.sustain_int = p.sustain_wis = 1;
    if (p.fast) add16(p.pspeed, p.fast_speed);
    if (p.lightspeed) add16(p.pspeed, 50);
    if (p.slow) add16(p.pspeed, -10);
    // Joined by OR, so ESP bits granted by equipment or levels are kept.
    if (p.tim_esp) p.telepathy |= ESP_ALL;
    if (p.tim_invis) p.see_inv = 1;
    if (p.tim_infra) add16(p.see_infra, 1);
    // These three lines draw conclusions from flags that body, equipment, gods or timers may have
    // set, so they have to stay behind all those sources.
    if (p.fly) p.ffall = 1;
    if (p.resist_chaos) p.resist_conf = 1;
    if (p.hero || p.shero) p.resist_fear = 1;
}

static void burden_speed(const bonus_before& old) {
    player_type& p = *player;
    // Weight up to half the limit is free; beyond it, each full tenth of the limit costs one
    // speed. With a limit of 1000, a load of 800 costs (800 - 500) / 100 = 3, and one of 599 costs
    // nothing.
    s64 w = calc_total_weight();
    s64 l = weight_limit();
    // A module hook may give any limit; the divisor is at least 1.
    if (w > l / 2) add16(p.pspeed, -((w - l / 2) / std::max<s64>(l / 10, 1)));
    if (p.food >= PY_FOOD_MAX) add16(p.pspeed, -10);
    if (p.searching) add16(p.pspeed, -10);
    // Caps speed at 110 after all bonuses are in; moved earlier, later additions would lift it
    // again. A slower character stays slower.
    if (p.druid_state2 == 1) p.pspeed = std::min<s16>(p.pspeed, 110);
    if (p.pspeed != old.pspeed) p.redraw |= PR_SPEED;
}

// Reads the indices that stat_values has just set.
static void stat_combat_bonuses(const bonus_before& old) {
    player_type& p = *player;
    add_armour(stat_adj(adj_dex_ta, p.stat_ind[A_DEX], true));
    add_dam(stat_adj(adj_str_td, p.stat_ind[A_STR], true));
    add_hit(stat_adj(adj_dex_th, p.stat_ind[A_DEX], true) + stat_adj(adj_str_th, p.stat_ind[A_STR], true));
    // No later step changes the displayed armour, so the comparison with the old values can be
    // made here.
    if (p.dis_ac != old.dis_ac || p.dis_to_a != old.dis_to_a) {
        p.redraw |= PR_ARMOR;
        p.window |= PW_PLAYER;
    }
}

// Tells whether the launcher skill goes with the ammunition type. It reads ammo_tval, so
// launcher_bonuses has to set that first.
static bool ammo_matches(int skill) {
    int tval = player->ammo_tval;
    return (skill == SKILL_SLING && tval == TV_SHOT) || (skill == SKILL_BOW && tval == TV_ARROW) ||
           (skill == SKILL_XBOW && tval == TV_BOLT);
}

// Launcher, racial might, digging tool.
static void launcher_bonuses() {
    player_type& p = *player;
    const object_type* bow = player_slot_object(INVEN_BOW);
    int hold = stat_adj(adj_str_hold, p.stat_ind[A_STR], false);
    p.heavy_shoot = 0;
    // The bow is too heavy when a tenth of its weight exceeds what strength can hold, and each
    // missing point costs 2 to hit. Weight 150 with a hold of 10 gives 2 * (10 - 15) = -10.
    if (bow && hold < bow->weight / 10) {
        add16(p.to_h, 2 * (hold - bow->weight / 10));
        add16(p.dis_to_h, 2 * (hold - bow->weight / 10));
        p.heavy_shoot = 1;
    }
    if (bow) {
        // Sets the ammunition type before ammo_matches and the racial might tests below read it.
        switch (bow->sval) {
        case 2:
            p.ammo_tval = TV_SHOT;
            break;
        case 12:
        case 13:
            p.ammo_tval = TV_ARROW;
            break;
        case 23:
        case 24:
            p.ammo_tval = TV_BOLT;
            break;
        default:
            break;
        }
    }
    // A bow that is too heavy gets no skill bonus and no bonus shots, so num_fire keeps its
    // starting 1.
    if (bow && !p.heavy_shoot) {
        int sk = launcher_skill();
        if (sk != -1) {
            int s = get_skill(sk);
            add16(p.to_h_ranged, get_skill_scale(sk, 25));
            // Skill 50 adds 50 / 16 = 3 shots. Might below grows by 50 / 25 = 2, and by 50 / 30 =
            // 1 more when the ammunition suits the skill.
            add16(p.num_fire, s / 16);
            p.xtra_might = byte(std::min(p.xtra_might + s / 25 + (ammo_matches(sk) ? s / 30 : 0), 255));
        }
        // Negative bonus_shots can use up the skill's shots but cannot bring the count below 1.
        p.num_fire = std::max<s16>(clamp_s16(s64(p.num_fire) + bonus_shots), 1);
    }
    // ammo_tval has a single value, so at most one of these tests holds and a race adds at most 1.
    // This applies to a heavy bow as well.
    int might = (player_has_pr1(PR1_XTRA_MIGHT_BOW) && p.ammo_tval == TV_ARROW) +
                (player_has_pr1(PR1_XTRA_MIGHT_SLING) && p.ammo_tval == TV_SHOT) +
                (player_has_pr1(PR1_XTRA_MIGHT_XBOW) && p.ammo_tval == TV_BOLT);
    p.xtra_might = byte(std::min(p.xtra_might + might, 255));
    const object_type* tool = player_slot_object(INVEN_TOOL);
    if (tool && tool->tval == TV_DIGGING) add16(p.skill_dig, tool->weight / 10);
}

// Both indices are held to 0..11, so extreme strength or dexterity uses the table's edge.
static int blows_table_at(s64 power, int dex) {
    return blows_table[std::clamp<s64>(power, 0, 11)][std::clamp(dex, 0, 11)];
}

// Returns false only for a valid r_info entry without weapon parts. The bodily attack case in
// blows() relies on this when it reads r_info without checking again.
static bool race_has_weapon_parts() {
    int r = player->body_monster;
    if (!r_info || r < 0 || r >= max_r_idx) return true;
    return r_info[r].body_parts[BODY_WEAPON] > 0;
}

// The first case that applies.
static void blows() {
    player_type& p = *player;
    int dex_blow = stat_adj(adj_dex_blow, p.stat_ind[A_DEX], false);
    int str_blow = stat_adj(adj_str_blow, p.stat_ind[A_STR], false);
    const object_type* weapon = player_slot_object(INVEN_WIELD);
    // With a weapon, the table row is strength times the class multiplier over the weight: 80 * 4
    // / 100 gives row 3. The class limit applies to the table's result only; bonus blows, class
    // extras and weapon skill are added afterwards and can pass it.
    if (weapon) {
        class_blow_limit_type l = class_blow_limits();
        // The divisor is at least 1 even for a weightless weapon of a class without a minimum weight.
        s64 div = std::max<s64>({weapon->weight, l.min_weight, 1});
        s64 n = std::min(blows_table_at(s64(str_blow) * l.multiplier / div, dex_blow), std::max(l.most, 0));
        n += bonus_blows;
        // The class's extra blows grow with level: 2 extra blows at level 25 give 25 * 2 / 50 = 1.
        n += s64(p.lev) * (cp_ptr ? cp_ptr->extra_blows : 0) / 50;
        if (int sk = weapon_skill(); sk != -1) n += get_skill_scale(sk, 2);
        p.num_blow = std::max<s16>(clamp_s16(n), 1);
    } else if (p.melee_style == SKILL_HAND && barehand_hands_empty()) {
        int s = get_skill(SKILL_HAND);
        // One blow for each limit passed, plus the basic one: skill 30 passes 9, 19 and 29 and
        // gives 4. Heavy armour halves the 3 to 1 first, which leaves 2 blows.
        int n = 0;
        for (int t : {9, 19, 29, 34, 39, 44, 49})
            n += s > t;
        bool heavy = barehand_armor_heavy();
        if (heavy) n /= 2;
        p.num_blow = clamp_s16(s64(n) + bonus_blows + 1);
        if (!heavy) add_hit(s / 3), add_dam(s / 3);
    } else if (!race_has_weapon_parts()) {
        class_blow_limit_type l = class_blow_limits();
        // There is no weapon to weigh, so the divisor is a fixed 3.
        s64 n = blows_table_at(s64(str_blow) * l.multiplier / 3, dex_blow) + s64(bonus_blows);
        n = std::clamp<s64>(n, 1, 4);
        int r = std::max<int>(p.body_monster, 0);
        int leading = 0;
        // Counts the monster's blows up to the first one without a method. The number of attacks
        // cannot exceed it, so a body whose first blow has no method ends with 0.
        while (leading < 4 && r_info[r].blow[leading].method)
            leading++;
        p.num_blow = s16(std::min<s64>(n, leading));
    } else if (!p.body_monster && p.mimic_form && p.mimic_form == get_mimic_form("Bear") &&
               p.melee_style == SKILL_BEAR) {
        // Skill 20 gives 20 / 5 + 2 = 6 blows before bonus_blows, at 4 less to hit and 10 more
        // damage.
        int s = get_skill(SKILL_BEAR);
        p.num_blow = clamp_s16(s / 5 + s64(bonus_blows) + 2);
        add_hit(-(s / 5)), add_dam(s / 2);
    }
}

// The combat values of one weapon slot.
static void weapon_slot_penalties(int slot) {
    // Runs once for each weapon slot, so the god's and sorcery penalties count again for every
    // further slot they apply to.
    player_type& p = *player;
    const object_type* o = player_slot_object(slot);
    // Pairs a weapon slot with the arm slot of the same position: the second weapon is checked
    // against the second shield.
    int i = slot - INVEN_WIELD;
    if (o && player_slot_object(INVEN_ARM + i) && (object_flag_word(o, 3) & TR4_COULD2H)) {
        // The weapon's bonus is halved and always counted against the wielder, whatever its sign.
        // A weapon of 2d5 with 8 to hit and 6 to damage loses 4 to hit and 3 + 5 = 8 to damage.
        add16(p.to_h_melee, -std::abs(o->to_h / 2));
        add16(p.to_d_melee, -(std::abs(o->to_d / 2) + (o->dd * o->ds) / 2));
    }
    if (o && p.pgod == GOD_ERU && !p.bless_blade &&
        (o->tval == TV_AXE || o->tval == TV_SWORD || o->tval == TV_POLEARM)) {
        add_hit(-15), add_dam(-15);
        p.icky_wield = 1;
    }
    if (skill_value(SKILL_SORCERY)) {
        // Anything but a mage staff costs the full scaled skill, while a staff or an empty slot
        // costs a tenth: a value of 50 means 50 or 5.
        int s = get_skill_scale(SKILL_SORCERY, 100);
        if (o && o->tval != TV_MSTAFF) {
            add_hit(-s), add_dam(-s);
            p.icky_wield = 1;
        } else {
            add_hit(-(s / 10)), add_dam(-(s / 10));
        }
    }
}

static void melee_skill_bonuses() {
    player_type& p = *player;
    // weapon_slot_penalties only ever sets this, so it is cleared once before the slots are
    // visited; change_messages then compares the result.
    p.icky_wield = 0;
    if (int sk = weapon_skill(); sk != -1) {
        add16(p.to_h_melee, get_skill(sk));
        add16(p.to_d_melee, get_skill(sk) / 2);
    }
    if (skill_value(SKILL_COMBAT)) add_dam(get_skill_scale(SKILL_COMBAT, 10));
    if (skill_value(SKILL_DODGE)) {
        // Twice the worn armour's weight figure and a hundredth of the total load are taken off.
        // With 60 from dodging, 10 from bare hands, armour 15 and load 1000 the chance is 60 + 10
        // - 30 - 10 = 30; below 0 it becomes 0.
        s64 d = get_skill_scale(SKILL_DODGE, 150) + get_skill(SKILL_HAND) - 2 * s64(worn_armour_weight()) -
                calc_total_weight() / 100;
        p.dodge_chance = clamp_s16(std::max<s64>(d, 0));
    } else {
        p.dodge_chance = 0;
    }
    for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; slot++)
        if (p.body_slots[slot - INVEN_WIELD] == INVEN_WIELD) weapon_slot_penalties(slot);
}

static void ability_scores() {
    player_type& p = *player;
    s64 thn = s64(cp_ptr ? cp_ptr->x_thn : 0), thb = s64(cp_ptr ? cp_ptr->x_thb : 0);
    // Reads a class multiplier, or 0 without a class, so the scaled parts below vanish instead of
    // reading through a null pointer.
    auto x = [](s16 player_class::*f) { return cp_ptr ? int(cp_ptr->*f) : 0; };
    add16(p.skill_stl, 1);
    add16(p.skill_dis,
          stat_adj(adj_dex_dis, p.stat_ind[A_DEX], false) + stat_adj(adj_int_dis, p.stat_ind[A_INT], false));
    add16(p.skill_dev, get_skill_scale(SKILL_DEVICE, 20));
    // The table is indexed by spirituality scaled to 37, not by the wisdom index.
    add16(p.skill_sav, stat_adj(adj_wis_sav, get_skill_scale(SKILL_SPIRITUALITY, 37), false));
    add16(p.skill_dig, stat_adj(adj_str_dig, p.stat_ind[A_STR], false));
    add16(p.skill_dis, get_skill_scale(SKILL_DISARMING, 5 * x(&player_class::x_dis)));
    add16(p.skill_dev, get_skill_scale(SKILL_DEVICE, 10 * x(&player_class::x_dev)));
    add16(p.skill_sav, get_skill_scale(SKILL_SPIRITUALITY, 5 * x(&player_class::x_sav)));
    add16(p.skill_stl,
          get_skill_scale(SKILL_STEALTH, 5 * x(&player_class::x_stl)) + get_skill_scale(SKILL_STEALTH, 25));
    add16(p.skill_srh, get_skill_scale(SKILL_SNEAK, 5 * x(&player_class::x_srh)) + get_skill(SKILL_SNEAK));
    add16(p.skill_fos, get_skill_scale(SKILL_SNEAK, 5 * x(&player_class::x_fos)) + get_skill(SKILL_SNEAK));
    // Seven parts weapon style and three parts combat skill, times the class factor over 10.
    // Skills 30 and 20 with factor 45 give 27 * 45 / 10 = 121; the products are formed in s64 and
    // add16 clamps the sum.
    add16(p.skill_thn, ((7 * s64(get_skill(p.melee_style)) + 3 * get_skill(SKILL_COMBAT)) / 10) * thn / 10);
    add16(p.skill_thb, ((7 * s64(get_skill(SKILL_ARCHERY)) + 3 * get_skill(SKILL_COMBAT)) / 10) * thb / 10);
    // Throwing grows with level instead of a skill: factor 30 at level 20 adds 60.
    add16(p.skill_tht, thb * p.lev / 10);
    // The limits come last so that they hold for the finished sums: stealth stays within 0..30 and
    // digging is at least 1.
    p.skill_stl = std::clamp<s16>(p.skill_stl, 0, 30);
    p.skill_dig = std::max<s16>(p.skill_dig, 1);
    // Raises the saving throw to 95 but leaves a higher one as it is.
    if (p.anti_magic) p.skill_sav = std::max<s16>(p.skill_sav, 95);
}

// Messages for the states that changed since the last one.
static void change_messages(bool silent, bool heavy_now) {
    player_type& p = *player;
    // In each of these checks the old state is updated even when silent, so a change made quietly
    // is not announced by a later calculation.
    if (p.heavy_shoot != p.old_heavy_shoot) {
        if (!silent)
            msg_print(p.heavy_shoot                   ? "You have trouble wielding such a heavy bow."
                      : player_slot_object(INVEN_BOW) ? "You have no trouble wielding your bow."
                                                      : "You feel relieved to put down your heavy bow.");
        p.old_heavy_shoot = p.heavy_shoot;
    }
    if (p.icky_wield != p.old_icky_wield) {
        if (!silent)
            msg_print(p.icky_wield ? "You do not feel comfortable with your weapon."
                      : player_slot_object(INVEN_WIELD)
                          ? "You feel comfortable with your weapon."
                          : "You feel more comfortable after removing your weapon.");
        p.old_icky_wield = p.icky_wield;
    }
    // While another style is in use the remembered state is left alone, so a return to bare hands
    // is compared with the last bare-handed state.
    if (p.melee_style == SKILL_HAND && heavy_now != barehand_heavy_before) {
        if (!silent)
            msg_print(heavy_now ? "The weight of your armor disrupts your balance."
                                : "You regain your balance.");
        barehand_heavy_before = heavy_now;
    }
}

static void finish(bool silent) {
    player_type& p = *player;
    bool heavy_now = barehand_armor_heavy();
    // A quiet update leaves the old_ states untouched, so a change is still announced by the next
    // calculation that is not quiet.
    if (quiet_update) return;
    change_messages(silent, heavy_now);
    // Resistance and sensitivity to light cancel out and both go. With fire below, any protection
    // removes the sensitivity but remains in force itself.
    if (p.resist_lite && p.sensible_lite) p.resist_lite = p.sensible_lite = 0;
    if (p.resist_fire || p.oppose_fire || p.immune_fire) p.sensible_fire = 0;
}

// Set while a calculation runs. A call from inside it is left pending: run there, it would start from
// the half-built record and count every bonus added so far twice.
static bool calculating_bonus;

// Clears the mark on leaving calc_bonus by whatever path; if it stayed set, every later call would
// only mark PU_BONUS and return.
struct bonus_run_guard {
    bonus_run_guard() { calculating_bonus = true; }
    ~bonus_run_guard() { calculating_bonus = false; }
};

void calc_bonus(bool silent) {
    if (calculating_bonus) {
        player->update |= PU_BONUS;
        return;
    }
    const bonus_run_guard running;
    player_type& p = *player;
    // Taken before reset_derived wipes the fields, as the later comparisons need the values from
    // the previous calculation.
    const bonus_before old{p.pspeed, p.telepathy, p.see_inv, p.dis_ac, p.dis_to_a, p.invis};
    // Both counters are shared globals that hooks, scripts and flags can add to before
    // launcher_bonuses and blows() read them, so each run has to start them at 0.
    bonus_blows = bonus_shots = 0;
    reset_derived();
    base_abilities();
    hide_auto_skills();
    form_bonuses();
    skill_and_level_bonuses();
    for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; slot++)
        if (const object_type* o = player_slot_object(slot)) equipment_bonus(slot, o, silent);
    // Follows the equipment loop, but looks at the slots themselves to see which pieces are
    // missing.
    barehand_armour();
    // Needs the fire aura from body, levels and equipment, so it follows those steps.
    if (p.sh_fire) p.lite = 1;
    // Level 25 gives 25 / 5 + 20 = 25 armour.
    if (player_has_pr1(PR1_AC_LEVEL)) add_armour(p.lev / 5 + 20);
    god_bonuses();
    stat_values();
    // Each point of sacrifice is worth at least 1 damage, however low the wisdom scale.
    if (p.pgod == GOD_MELKOR) add_dam(s64(p.melkor_sacrifice) * std::max(1, wisdom_scale(4)));
    tactic_and_movement();
    timed_bonuses(silent);
    // No step after timed_bonuses sets telepathy or see_inv, so the values are final here.
    if (p.telepathy != old.telepathy || p.see_inv != old.see_inv) p.update |= PU_MONSTERS;
    burden_speed(old);
    stat_combat_bonuses(old);
    launcher_bonuses();
    blows();
    melee_skill_bonuses();
    ability_scores();
    // Comes last because it reports heavy_shoot and icky_wield, which the launcher and melee steps
    // have just settled.
    finish(silent);
}
