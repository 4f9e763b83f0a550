// The player record as the module's scripts see it: every field in the order scripts rely on. Fields
// that index engine tables take only values inside them, the count read at the write.
#include "script/player_record_fields.h"

#include "cave/wilderness.h"
#include "game/quests.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/player_info.h"
#include "gamedata/startup_tables.h"
#include "monsters/monster_list.h"
#include "player/corruptions.h"
#include "player/player_type.h"
#include "script/binding.h"
#include "script/table_counts.h"

namespace {

// These functions exist so that a limit can be looked up when a script writes a field. Passing the
// number itself would freeze it at the value it had during registration.
s32 race_count() {
    return max_rp_idx;
}
// Subraces are counted apart from races, so a value valid for prace may be too large for pracem,
// or the other way round.
s32 race_mod_count() {
    return max_rmp_idx;
}
// Bounds pclass in the player record; the class argument of switch_class is held to the same count
// by arg_class.
s32 class_count() {
    return max_c_idx;
}
// The number of sexes is a constant, wrapped in a function only because the limited fields expect
// one.
s32 sex_count() {
    return MAX_SEXES;
}
// The god table can grow while scripts run, through add_new_gods, so this count in particular must
// be read late.
s32 god_count() {
    return max_gods;
}
// Used for town_num alone. The count itself lies outside the range, so with 6 towns the last valid
// number is 5.
s32 town_count() {
    return max_towns;
}
// Bounds inside_quest, where zero is within the range and so can always be written while there is
// at least one quest entry.
s32 quest_count() {
    return max_q_idx;
}
// Counts monster races, the kinds of monster, and bounds both parasite_r_idx and body_monster. It
// must not be confused with monster_entry_count, which counts entries in the list of live
// monsters.
s32 monster_race_count() {
    return max_r_idx;
}
// Bounds recall_dungeon by the same count that gives max_dlv its length, so an accepted value is
// also a valid index into that array.
s32 dungeon_count() {
    return max_d_idx;
}
// The list of monsters changes during play, so the same number may be accepted at one moment and
// refused at another.
s32 monster_entry_count() {
    return max_m_idx;
}

} // namespace

// Adds fields to the class that open_player_record has just opened, so it cannot run on its own.
// The order of the lines is the order scripts rely on: a new field should not be slipped in
// between existing ones.
void open_player_record_part_one(lua_State* L) {
    BIND_FIELD(L, player_type, lives);
    BIND_FIELD(L, player_type, oldpy);
    BIND_FIELD(L, player_type, oldpx);
    BIND_FIELD(L, player_type, py);
    BIND_FIELD(L, player_type, px);
    // The character's sex, race, subrace and class each select an entry in a table, so each has
    // the limit of its own table. The check covers one field at a time and does not ask whether
    // the combination makes sense.
    BIND_FIELD_LIMITED(L, player_type, psex, sex_count);
    BIND_FIELD_LIMITED(L, player_type, prace, race_count);
    BIND_FIELD_LIMITED(L, player_type, pracem, race_mod_count);
    BIND_FIELD_LIMITED(L, player_type, pclass, class_count);
    BIND_FIELD(L, player_type, mimic_form);
    BIND_FIELD(L, player_type, mimic_level);
    BIND_FIELD(L, player_type, oops);
    BIND_FIELD(L, player_type, inventory_real);
    BIND_FIELD(L, player_type, hitdie);
    BIND_FIELD(L, player_type, expfact);
    BIND_FIELD(L, player_type, allow_one_death);
    BIND_FIELD(L, player_type, age);
    BIND_FIELD(L, player_type, ht);
    BIND_FIELD(L, player_type, wt);
    BIND_FIELD(L, player_type, sc);
    BIND_FIELD(L, player_type, au);
    BIND_FIELD(L, player_type, max_exp);
    // The whole points and the fraction are separate fields. A script that writes exp leaves
    // exp_frac as it was; the same holds for chp, csp and csane with their own fractions.
    BIND_FIELD(L, player_type, exp);
    BIND_FIELD(L, player_type, exp_frac);
    BIND_FIELD(L, player_type, lev);
    // Town and quest numbers select table entries, so both are limited, while the wilderness
    // coordinates below are bound plainly.
    BIND_FIELD_LIMITED(L, player_type, town_num, town_count);
    BIND_FIELD_LIMITED(L, player_type, inside_quest, quest_count);
    BIND_FIELD(L, player_type, exit_bldg);
    BIND_FIELD(L, player_type, wilderness_x);
    BIND_FIELD(L, player_type, wilderness_y);
    BIND_FIELD(L, player_type, wild_mode);
    BIND_FIELD(L, player_type, old_wild_mode);
    BIND_FIELD(L, player_type, mhp);
    BIND_FIELD(L, player_type, chp);
    BIND_FIELD(L, player_type, chp_frac);
    BIND_FIELD(L, player_type, hp_mod);
    BIND_FIELD(L, player_type, msp);
    BIND_FIELD(L, player_type, csp);
    BIND_FIELD(L, player_type, csp_frac);
    BIND_FIELD(L, player_type, msane);
    BIND_FIELD(L, player_type, csane);
    BIND_FIELD(L, player_type, csane_frac);
    BIND_FIELD(L, player_type, grace);
    // Holds one god from 0 to max_gods - 1. The exception for GOD_ALL belongs to the tests of
    // function arguments and does not apply to this field.
    BIND_FIELD_LIMITED(L, player_type, pgod, god_count);
    BIND_FIELD(L, player_type, praying);
    BIND_FIELD(L, player_type, max_plv);
    BIND_FIELD(L, player_type, stat_max);
    BIND_FIELD(L, player_type, stat_cur);
    BIND_FIELD(L, player_type, luck_cur);
    BIND_FIELD(L, player_type, luck_max);
    BIND_FIELD(L, player_type, luck_base);
    // From here on many fields have a matching setter in the player package, such as set_fast for
    // this one. Writing the field changes the stored number alone; the setter is the way to go
    // through the engine's own handling of the effect.
    BIND_FIELD(L, player_type, fast);
    BIND_FIELD(L, player_type, lightspeed);
    BIND_FIELD(L, player_type, slow);
    BIND_FIELD(L, player_type, blind);
    BIND_FIELD(L, player_type, paralyzed);
    BIND_FIELD(L, player_type, confused);
    BIND_FIELD(L, player_type, afraid);
    BIND_FIELD(L, player_type, image);
    BIND_FIELD(L, player_type, poisoned);
    BIND_FIELD(L, player_type, cut);
    BIND_FIELD(L, player_type, stun);
    BIND_FIELD(L, player_type, protevil);
    BIND_FIELD(L, player_type, protgood);
    BIND_FIELD(L, player_type, protundead);
    BIND_FIELD(L, player_type, invuln);
    BIND_FIELD(L, player_type, hero);
    BIND_FIELD(L, player_type, shero);
    // The shield is spread over several fields: this one, shield_power and shield_opt. A script
    // that writes them directly has to keep them in step itself.
    BIND_FIELD(L, player_type, shield);
    BIND_FIELD(L, player_type, shield_power);
    BIND_FIELD(L, player_type, shield_opt);
    BIND_FIELD(L, player_type, blessed);
    BIND_FIELD(L, player_type, tim_invis);
    BIND_FIELD(L, player_type, tim_infra);
    BIND_FIELD(L, player_type, oppose_acid);
    BIND_FIELD(L, player_type, oppose_elec);
    BIND_FIELD(L, player_type, oppose_fire);
    BIND_FIELD(L, player_type, oppose_cold);
    BIND_FIELD(L, player_type, oppose_pois);
    BIND_FIELD(L, player_type, oppose_ld);
    BIND_FIELD(L, player_type, oppose_cc);
    BIND_FIELD(L, player_type, oppose_ss);
    BIND_FIELD(L, player_type, oppose_nex);
    BIND_FIELD(L, player_type, tim_esp);
    BIND_FIELD(L, player_type, tim_wraith);
    BIND_FIELD(L, player_type, tim_ffall);
    BIND_FIELD(L, player_type, tim_fly);
    BIND_FIELD(L, player_type, tim_fire_aura);
    BIND_FIELD(L, player_type, tim_regen);
    BIND_FIELD(L, player_type, tim_regen_pow);
    BIND_FIELD(L, player_type, tim_poison);
    // tim_thunder comes with two further values, tim_thunder_p1 and tim_thunder_p2. Each is
    // written separately, so changing one leaves the others at their old values.
    BIND_FIELD(L, player_type, tim_thunder);
    BIND_FIELD(L, player_type, tim_thunder_p1);
    BIND_FIELD(L, player_type, tim_thunder_p2);
    BIND_FIELD(L, player_type, resist_magic);
    BIND_FIELD(L, player_type, tim_invisible);
    BIND_FIELD(L, player_type, tim_inv_pow);
    BIND_FIELD(L, player_type, tim_mimic);
    BIND_FIELD(L, player_type, tim_lite);
    BIND_FIELD(L, player_type, holy);
    BIND_FIELD(L, player_type, walk_water);
    BIND_FIELD(L, player_type, tim_mental_barrier);
    BIND_FIELD(L, player_type, strike);
    BIND_FIELD(L, player_type, meditation);
    BIND_FIELD(L, player_type, tim_reflect);
    BIND_FIELD(L, player_type, tim_res_time);
    BIND_FIELD(L, player_type, tim_deadly);
    BIND_FIELD(L, player_type, prob_travel);
    BIND_FIELD(L, player_type, disrupt_shield);
    BIND_FIELD(L, player_type, parasite);
    // The race that goes with the parasite field above. It is limited because it selects a monster
    // race, and set_parasite tests its second argument for the same reason.
    BIND_FIELD_LIMITED(L, player_type, parasite_r_idx, monster_race_count);
    BIND_FIELD(L, player_type, loan);
    BIND_FIELD(L, player_type, loan_time);
    BIND_FIELD(L, player_type, tim_magic_breath);
    BIND_FIELD(L, player_type, tim_water_breath);
    BIND_FIELD(L, player_type, immov_cntr);
}

// Continues the list of part one in the same class. The split has no meaning for scripts, which
// see a single record.
void open_player_record_part_two(lua_State* L) {
    BIND_FIELD(L, player_type, music_extra);
    BIND_FIELD(L, player_type, music_extra2);
    // Here the bounds are written out instead of coming from a table count. Both ends belong to
    // the range, so 0 to 15 gives sixteen possible values.
    BIND_FIELD_RANGED(L, player_type, chaos_patron, 0, 15);
    // Limited because it selects a dungeon. The recall counter word_recall, next in the list, is a
    // plain number and has no such bound.
    BIND_FIELD_LIMITED(L, player_type, recall_dungeon, dungeon_count);
    BIND_FIELD(L, player_type, word_recall);
    BIND_FIELD(L, player_type, energy);
    BIND_FIELD(L, player_type, food);
    BIND_FIELD(L, player_type, confusing);
    BIND_FIELD(L, player_type, searching);
    BIND_FIELD(L, player_type, new_spells);
    BIND_FIELD(L, player_type, old_spells);
    BIND_FIELD(L, player_type, xtra_spells);
    BIND_FIELD(L, player_type, cur_lite);
    BIND_FIELD(L, player_type, xtra_f1);
    BIND_FIELD(L, player_type, xtra_f2);
    BIND_FIELD(L, player_type, xtra_f3);
    BIND_FIELD(L, player_type, xtra_f4);
    BIND_FIELD(L, player_type, xtra_f5);
    BIND_FIELD(L, player_type, xtra_esp);
    BIND_FIELD(L, player_type, pspeed);
    // This field and the next three hold bits for work the engine still has to do. A script should
    // add its bits to those already there, since assigning a bare value drops requests that are
    // still waiting.
    BIND_FIELD(L, player_type, notice);
    BIND_FIELD(L, player_type, update);
    BIND_FIELD(L, player_type, redraw);
    BIND_FIELD(L, player_type, window);
    // The stat fields from here to stat_los are separate from stat_max and stat_cur in part one.
    // Writing one group does not by itself bring the other into line.
    BIND_FIELD(L, player_type, stat_use);
    BIND_FIELD(L, player_type, stat_top);
    BIND_FIELD(L, player_type, stat_add);
    BIND_FIELD(L, player_type, stat_ind);
    BIND_FIELD(L, player_type, stat_cnt);
    BIND_FIELD(L, player_type, stat_los);
    BIND_FIELD(L, player_type, immune_acid);
    BIND_FIELD(L, player_type, immune_elec);
    BIND_FIELD(L, player_type, immune_fire);
    BIND_FIELD(L, player_type, immune_cold);
    BIND_FIELD(L, player_type, immune_neth);
    BIND_FIELD(L, player_type, resist_acid);
    BIND_FIELD(L, player_type, resist_elec);
    BIND_FIELD(L, player_type, resist_fire);
    BIND_FIELD(L, player_type, resist_cold);
    BIND_FIELD(L, player_type, resist_pois);
    BIND_FIELD(L, player_type, resist_conf);
    BIND_FIELD(L, player_type, resist_sound);
    BIND_FIELD(L, player_type, resist_lite);
    BIND_FIELD(L, player_type, resist_dark);
    BIND_FIELD(L, player_type, resist_chaos);
    BIND_FIELD(L, player_type, resist_disen);
    BIND_FIELD(L, player_type, resist_shard);
    BIND_FIELD(L, player_type, resist_nexus);
    BIND_FIELD(L, player_type, resist_blind);
    BIND_FIELD(L, player_type, resist_neth);
    BIND_FIELD(L, player_type, resist_fear);
    BIND_FIELD(L, player_type, resist_continuum);
    BIND_FIELD(L, player_type, sensible_fire);
    BIND_FIELD(L, player_type, sensible_lite);
    BIND_FIELD(L, player_type, reflect);
    BIND_FIELD(L, player_type, sh_fire);
    BIND_FIELD(L, player_type, sh_elec);
    BIND_FIELD(L, player_type, wraith_form);
    BIND_FIELD(L, player_type, anti_magic);
    BIND_FIELD(L, player_type, anti_tele);
    BIND_FIELD(L, player_type, sustain_str);
    BIND_FIELD(L, player_type, sustain_int);
    BIND_FIELD(L, player_type, sustain_wis);
    BIND_FIELD(L, player_type, sustain_dex);
    BIND_FIELD(L, player_type, sustain_con);
    BIND_FIELD(L, player_type, sustain_chr);
    BIND_FIELD(L, player_type, aggravate);
    BIND_FIELD(L, player_type, teleport);
    BIND_FIELD(L, player_type, exp_drain);
    BIND_FIELD(L, player_type, drain_mana);
    BIND_FIELD(L, player_type, drain_life);
    BIND_FIELD(L, player_type, magical_breath);
    BIND_FIELD(L, player_type, water_breath);
    BIND_FIELD(L, player_type, climb);
    BIND_FIELD(L, player_type, fly);
    BIND_FIELD(L, player_type, ffall);
    BIND_FIELD(L, player_type, lite);
    BIND_FIELD(L, player_type, free_act);
    BIND_FIELD(L, player_type, see_inv);
    BIND_FIELD(L, player_type, regenerate);
    BIND_FIELD(L, player_type, hold_life);
    BIND_FIELD(L, player_type, telepathy);
    BIND_FIELD(L, player_type, slow_digest);
    BIND_FIELD(L, player_type, bless_blade);
    BIND_FIELD(L, player_type, xtra_might);
    BIND_FIELD(L, player_type, impact);
    BIND_FIELD(L, player_type, auto_id);
    // The dis_ fields are separate from to_h, to_d, to_a and ac further down, so a change to one
    // set does not show up in the other by itself.
    BIND_FIELD(L, player_type, dis_to_h);
    BIND_FIELD(L, player_type, dis_to_d);
    BIND_FIELD(L, player_type, dis_to_a);
    BIND_FIELD(L, player_type, dis_ac);
    BIND_FIELD(L, player_type, to_m);
    BIND_FIELD(L, player_type, to_s);
    BIND_FIELD(L, player_type, to_h);
    BIND_FIELD(L, player_type, to_d);
    BIND_FIELD(L, player_type, to_a);
    BIND_FIELD(L, player_type, to_h_melee);
    BIND_FIELD(L, player_type, to_d_melee);
    BIND_FIELD(L, player_type, to_h_ranged);
    BIND_FIELD(L, player_type, to_d_ranged);
    BIND_FIELD(L, player_type, num_blow);
    BIND_FIELD(L, player_type, num_fire);
    BIND_FIELD(L, player_type, ac);
    BIND_FIELD(L, player_type, antimagic);
    BIND_FIELD(L, player_type, antimagic_dis);
    BIND_FIELD(L, player_type, see_infra);
    BIND_FIELD(L, player_type, skill_dis);
    BIND_FIELD(L, player_type, skill_dev);
    BIND_FIELD(L, player_type, skill_sav);
    BIND_FIELD(L, player_type, skill_stl);
    BIND_FIELD(L, player_type, skill_srh);
    BIND_FIELD(L, player_type, skill_fos);
    BIND_FIELD(L, player_type, skill_thn);
    BIND_FIELD(L, player_type, skill_thb);
    BIND_FIELD(L, player_type, skill_tht);
    BIND_FIELD(L, player_type, skill_dig);
    BIND_FIELD(L, player_type, skill_points);
    // Selects an entry in the monster list, not a monster race, so it takes the list's current
    // count. The value is tested only when written; a later change in the list leaves the stored
    // number as it is.
    BIND_FIELD_LIMITED(L, player_type, control, monster_entry_count);
    BIND_FIELD(L, player_type, control_dir);
    BIND_FIELD(L, player_type, companion_killed);
    BIND_FIELD(L, player_type, black_breath);
    // The monster race whose body the player has. Like parasite_r_idx it uses the race count,
    // though control just above uses the list count.
    BIND_FIELD_LIMITED(L, player_type, body_monster, monster_race_count);
    BIND_FIELD(L, player_type, extra_body_parts);
    BIND_FIELD(L, player_type, powers_mod);
    // Bound as an array with the address of its length, so each access to an element is measured
    // against power_max as it stands then, even if powers were added after registration.
    BIND_ARRAY(L, player_type, powers, &power_max);
    // The upper end is included, so 4 is accepted and 5 is refused. Zero is accepted too.
    BIND_FIELD_RANGED(L, player_type, spellbinder_num, 0, 4);
    BIND_FIELD(L, player_type, spellbinder);
    BIND_FIELD(L, player_type, spellbinder_trigger);
    // Sized in the same way as powers, but by the number of corruptions. Replacing the address
    // with the number would fix the length at registration.
    BIND_ARRAY(L, player_type, corruptions_aux, &max_corruptions);
    BIND_FIELD(L, player_type, astral);
    BIND_FIELD(L, player_type, leaving);
}

// Opens two classes one after the other. Each field must stay below the BIND_CLASS of its own
// type, since the race and subrace records share field names such as title, desc and infra.
void open_player_race_records(lua_State* L) {
    BIND_CLASS(L, player_race);
    // title and desc are offsets into the text blocks of the race table, so their limits are sizes
    // in bytes taken from rp_head, not the number of races.
    BIND_FIELD_LIMITED(L, player_race, title, table_name_bytes<&rp_head>);
    BIND_FIELD_LIMITED(L, player_race, desc, table_text_bytes<&rp_head>);
    BIND_FIELD(L, player_race, infra);
    BIND_CLASS(L, player_race_mod);
    // The subrace texts lie in blocks of their own, so rmp_head gives the sizes here. With rp_head
    // an offset could pass that lies beyond the end of the subrace block.
    BIND_FIELD_LIMITED(L, player_race_mod, title, table_name_bytes<&rmp_head>);
    BIND_FIELD_LIMITED(L, player_race_mod, desc, table_text_bytes<&rmp_head>);
    // From here the subrace is opened up far more widely than the race, of which scripts see only
    // three fields. A script that adjusts a character's origin in detail therefore works on the
    // subrace record.
    BIND_FIELD(L, player_race_mod, place);
    BIND_FIELD(L, player_race_mod, r_adj);
    BIND_FIELD(L, player_race_mod, luck);
    BIND_FIELD(L, player_race_mod, mana);
    BIND_FIELD(L, player_race_mod, r_dis);
    BIND_FIELD(L, player_race_mod, r_dev);
    BIND_FIELD(L, player_race_mod, r_sav);
    BIND_FIELD(L, player_race_mod, r_stl);
    BIND_FIELD(L, player_race_mod, r_srh);
    BIND_FIELD(L, player_race_mod, r_fos);
    BIND_FIELD(L, player_race_mod, r_thn);
    BIND_FIELD(L, player_race_mod, r_thb);
    BIND_FIELD(L, player_race_mod, r_mhp);
    BIND_FIELD(L, player_race_mod, r_exp);
    BIND_FIELD(L, player_race_mod, b_age);
    BIND_FIELD(L, player_race_mod, m_age);
    // The body measures come in two sets of four: the m_ fields first, then the f_ fields in the
    // same order, height before weight. A script that fills in a subrace has to write both sets.
    BIND_FIELD(L, player_race_mod, m_b_ht);
    BIND_FIELD(L, player_race_mod, m_m_ht);
    BIND_FIELD(L, player_race_mod, m_b_wt);
    BIND_FIELD(L, player_race_mod, m_m_wt);
    BIND_FIELD(L, player_race_mod, f_b_ht);
    BIND_FIELD(L, player_race_mod, f_m_ht);
    BIND_FIELD(L, player_race_mod, f_b_wt);
    BIND_FIELD(L, player_race_mod, f_m_wt);
    BIND_FIELD(L, player_race_mod, infra);
    BIND_FIELD(L, player_race_mod, choice);
    BIND_FIELD(L, player_race_mod, pclass);
    BIND_FIELD(L, player_race_mod, mclass);
    BIND_FIELD(L, player_race_mod, powers);
    BIND_FIELD(L, player_race_mod, body_parts);
    BIND_FIELD(L, player_race_mod, flags1);
    BIND_FIELD(L, player_race_mod, flags2);
    BIND_FIELD(L, player_race_mod, oflags1);
    BIND_FIELD(L, player_race_mod, oflags2);
    BIND_FIELD(L, player_race_mod, oflags3);
    BIND_FIELD(L, player_race_mod, oflags4);
    BIND_FIELD(L, player_race_mod, oflags5);
    BIND_FIELD(L, player_race_mod, oesp);
    BIND_FIELD(L, player_race_mod, opval);
    BIND_FIELD(L, player_race_mod, g_attr);
    BIND_FIELD(L, player_race_mod, g_char);
    // The skill values come as two pairs, skill_basem with skill_base and skill_modm with
    // skill_mod. They are bound separately, so writing one half of a pair leaves the other
    // unchanged.
    BIND_FIELD(L, player_race_mod, skill_basem);
    BIND_FIELD(L, player_race_mod, skill_base);
    BIND_FIELD(L, player_race_mod, skill_modm);
    BIND_FIELD(L, player_race_mod, skill_mod);
}
