// The player record, its slot and stat constants, the current-record pointers and the per-character
// state kept beside the record.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

struct player_race;
struct player_race_mod;
struct player_class;
struct player_spec;

// Stats, in the order of every stat array.
#define A_STR 0
#define A_INT 1
#define A_WIS 2
#define A_DEX 3
#define A_CON 4
#define A_CHR 5
#define STAT_COUNT 6

// Rows of the stat tables: a stat index runs 0..STAT_INDEX_MAX.
#define STAT_INDEX_MAX 37

#define SEX_FEMALE 0
#define SEX_MALE 1
#define SEX_NEUTER 2
#define MAX_SEXES 3

#define PY_MAX_LEVEL 50

#define PY_FOOD_STARVE 100
#define PY_FOOD_FAINT 500
#define PY_FOOD_WEAK 1000
#define PY_FOOD_ALERT 2000
#define PY_FOOD_FULL 10000
#define PY_FOOD_MAX 15000

// Slots of inventory_real: 0..22 the pack, 23 the overflow slot, then the equipment. Each constant
// below is also the slot kind that body_slots records for the slots of its group.
#define INVEN_PACK 23
#define INVEN_WIELD 24 // 24..26 weapons
#define INVEN_BOW 27
#define INVEN_RING 28 // 28..33
#define INVEN_NECK 34 // 34..35
#define INVEN_LITE 36
#define INVEN_BODY 37
#define INVEN_OUTER 38
#define INVEN_ARM 39   // 39..41 shields
#define INVEN_HEAD 42  // 42..43
#define INVEN_HANDS 44 // 44..46
#define INVEN_FEET 47  // 47..48
#define INVEN_CARRY 49 // symbiote
#define INVEN_AMMO 50  // quiver
#define INVEN_TOOL 51
#define INVEN_TOTAL 52
#define INVEN_EQUIP_COUNT (INVEN_TOTAL - INVEN_WIELD)

// Body parts, as counted by the body_parts arrays of races, subraces and classes.
#define BODY_WEAPON 0
#define BODY_TORSO 1
#define BODY_ARMS 2
#define BODY_FINGER 3
#define BODY_HEAD 4
#define BODY_LEGS 5
#define BODY_MAX 6

// Bits of mimic_flags, antimagic_flags and necro_flags.
#define MIMIC_LEGS 0x20
#define MIMIC_ARMS 0x40
#define MIMIC_WALLS 0x80
#define ANTIMAGIC_DISRUPT 0x10
#define NECRO_UNDEAD 0x08

// Bits of shield_opt: what the mystic shield does to a monster that touches the player.
#define SHIELD_NONE 0
#define SHIELD_COUNTER 1
#define SHIELD_FIRE 2
#define SHIELD_GREAT_FIRE 4
#define SHIELD_FEAR 8

#define POWERS_MOD_COUNT 62
#define SPELLBINDER_COUNT 4
// When the stored spells fire: hit points at or below 75, 50 or 25 per cent after damage.
#define SPELLBINDER_HP75 1
#define SPELLBINDER_HP50 2
#define SPELLBINDER_HP25 3
#define EXTRA_STATE_COUNT 7

// One character. Fields marked "engine only" are not shown to scripts. Every derived field is
// recomputed by the bonus calculations; only base fields carry meaning across a save.
struct player_type {
    // Identity and position.
    s32 lives; // for scripts and some quests
    s16 oldpy, oldpx;
    s16 py, px;
    byte psex;
    byte prace;
    byte pracem; // 0: the plain subrace
    byte pclass;
    byte pspec; // engine only
    byte mimic_form;
    s16 mimic_level;
    byte oops; // scripts only; never read by the engine

    // Pack and equipment; scripts index it from 1.
    object_type inventory_real[INVEN_TOTAL];

    // Birth and physique.
    byte hitdie;
    u16 expfact;         // percent
    byte birth_maximize; // engine only
    byte birth_preserve; // engine only
    byte birth_spare;    // engine only
    byte allow_one_death;
    s16 age, ht, wt;
    s16 sc; // social class 1..100
    s32 au;

    // Experience and place.
    s32 max_exp, exp;
    u16 exp_frac;
    s16 lev;
    s16 town_num;
    s16 arena_wins;   // engine only
    s16 inside_arena; // engine only
    s16 inside_quest;
    s8 exit_bldg;
    s32 wilderness_x, wilderness_y;
    s8 wild_mode, old_wild_mode;

    // Pools; the fractions are in 1/65536.
    s16 mhp, chp;
    u16 chp_frac;
    s16 hp_mod;
    s16 msp, csp;
    u16 csp_frac;
    s16 msane, csane;
    u16 csane_frac;

    // God.
    s32 grace;
    byte pgod;
    s8 praying;
    s16 melkor_sacrifice; // engine only
    s16 max_plv;

    // Stats and luck.
    s16 stat_max[STAT_COUNT];
    s16 stat_cur[STAT_COUNT];
    s16 luck_cur;
    s16 luck_max;
    s16 luck_base;

    // Timed effects: changed only through their setters, which keep them in 0..10000.
    s16 fast_speed; // engine only
    s16 fast;
    s16 lightspeed;
    s16 slow;
    s16 blind;
    s16 paralyzed;
    s16 confused;
    s16 afraid;
    s16 image;
    s16 poisoned;
    s16 cut;
    s16 stun;
    s16 protevil, protgood, protundead;
    s16 invuln;
    s16 hero, shero;
    s16 shield;
    s16 shield_power, shield_opt;
    s16 shield_opt2, shield_opt3; // engine only
    s16 blessed;
    s16 tim_invis, tim_infra;
    s16 oppose_acid, oppose_elec, oppose_fire, oppose_cold, oppose_pois;
    s16 oppose_ld, oppose_cc, oppose_ss, oppose_nex;
    s16 tim_rush; // engine only
    s16 tim_esp;
    s16 tim_wraith;
    s16 tim_ffall, tim_fly;
    s16 tim_fire_aura;
    s16 tim_poison;
    s16 tim_thunder, tim_thunder_p1, tim_thunder_p2;
    s16 tim_project; // engine only, with its four values
    s16 tim_project_dam, tim_project_gf, tim_project_rad, tim_project_flag;
    s16 tim_roots; // engine only, with its two bonuses
    s16 tim_roots_ac, tim_roots_dam;
    s16 resist_magic; // scripts only; the engine only saves it
    s16 tim_invisible, tim_inv_pow;
    s16 tim_mimic;
    s16 tim_lite;
    s16 tim_regen, tim_regen_pow;
    s16 holy;
    s16 walk_water;
    s16 tim_mental_barrier;
    s16 strike;
    s16 meditation;
    s16 tim_reflect;
    s16 tim_res_time;
    s16 tim_deadly;
    s16 prob_travel;
    s16 disrupt_shield;
    s16 parasite, parasite_r_idx;
    s32 loan, loan_time;
    s16 tim_absorb_soul; // engine only
    s16 tim_magic_breath, tim_water_breath;
    s16 immov_cntr;
    s16 chaos_patron; // 0..15
    s16 recall_dungeon;
    s16 word_recall;

    // Turn state.
    s32 energy;
    s16 food; // 0..20000
    byte confusing;
    byte searching;
    s16 new_spells, old_spells, xtra_spells;

    // Recalculation state (engine only).
    byte old_cumber_armor, old_cumber_glove;
    byte old_heavy_shoot, old_icky_wield;
    s16 old_lite;
    byte cumber_armor;
    byte cumber_glove;
    byte heavy_shoot;
    byte icky_wield;
    byte immovable;

    // Derived values and pending work.
    s16 cur_lite;
    u32 notice, update, redraw, window;
    s16 stat_use[STAT_COUNT];
    s16 stat_top[STAT_COUNT];
    s16 stat_add[STAT_COUNT];
    s16 stat_ind[STAT_COUNT];
    s16 stat_cnt[STAT_COUNT];
    s16 stat_los[STAT_COUNT];
    s8 immune_acid, immune_elec, immune_fire, immune_cold, immune_neth;
    s8 resist_acid, resist_elec, resist_fire, resist_cold, resist_pois, resist_conf, resist_sound,
        resist_lite, resist_dark, resist_chaos, resist_disen, resist_shard, resist_nexus, resist_blind,
        resist_neth, resist_fear, resist_continuum;
    s8 sensible_fire, sensible_lite;
    s8 reflect;
    s8 sh_fire, sh_elec;
    s8 wraith_form;
    s8 anti_magic, anti_tele;
    s8 sustain_str, sustain_int, sustain_wis, sustain_dex, sustain_con, sustain_chr;
    s8 aggravate, teleport, exp_drain;
    byte drain_mana, drain_life; // counts of draining items
    s8 magical_breath, water_breath;
    s8 climb, fly, ffall;
    s8 lite;
    s8 free_act, see_inv, regenerate, hold_life;
    u32 telepathy; // ESP_ bits
    s8 slow_digest, bless_blade;
    byte xtra_might;
    s8 impact, auto_id;
    s16 invis; // engine only
    s16 dis_to_h, dis_to_d, dis_to_a, dis_ac;
    s16 to_l; // engine only
    s16 to_m, to_s;
    s16 to_h, to_d;
    s16 to_h_melee, to_d_melee;
    s16 to_h_ranged, to_d_ranged;
    s16 to_a, ac;
    byte antimagic, antimagic_dis;
    s16 see_infra;
    s16 skill_dis, skill_dev, skill_sav, skill_stl, skill_srh, skill_fos, skill_thn, skill_thb, skill_tht,
        skill_dig;
    s16 num_blow, num_fire;
    s16 crit_bonus;   // engine only
    byte throw_might; // engine only
    byte ammo_tval;   // engine only
    s16 pspeed;       // 110 is normal

    // Skill arts and followers.
    u32 mimic_flags;                             // engine only: MIMIC_ bits
    u32 antimagic_flags;                         // engine only: ANTIMAGIC_DISRUPT
    u32 druid_state, druid_state2, druid_state3; // engine only
    u32 music_extra, music_extra2;
    u32 necro_flags, necro_state;       // engine only: NECRO_UNDEAD
    u32 extra_state[EXTRA_STATE_COUNT]; // engine only
    s16 dodge_chance;                   // engine only
    s32 pet_upkeep;                     // engine only: hundredths of mana
    byte spellbinder_num;
    u32 spellbinder[SPELLBINDER_COUNT];
    byte spellbinder_trigger;
    byte combat_tactic; // engine only: row 0..8, 4 normal
    byte move_mode;     // engine only: row 0..8, 4 normal
    s16 companion_killed;
    byte fate_no_mortal; // engine only
    s8 black_breath;
    byte precognition; // engine only
    u32 xtra_f1, xtra_f2, xtra_f3, xtra_f4, xtra_f5, xtra_esp;
    s8* corruptions_aux;                   // one byte per corruption, owned outside the record
    byte pet_follow_distance;              // engine only
    byte pet_open_doors, pet_pickup_items; // engine only
    s16 control;
    byte control_dir;
    u16 body_monster;                   // 0: the player's own body
    byte disembodied;                   // engine only
    byte body_slots[INVEN_EQUIP_COUNT]; // engine only: slot kind of slots 24..51, 0 absent
    s16 extra_body_parts[BODY_MAX];
    s8 astral;
    s8* powers; // one byte per innate power, owned outside the record
    s8 powers_mod[POWERS_MOD_COUNT];
    s16 skill_points;
    s16 last_skill_level; // engine only
    s16 melee_style;
    s16 pierce_shots;
    byte reserved_flag; // engine only
    s32 reserved_value; // engine only
    byte rested_flag;   // engine only
    s8 leaving;
};

// The one character of the run.
extern player_type* player;

// A row of the sex table: the title and the title of a winner.
struct player_sex {
    const char* title;
    const char* winner;
};
extern const player_sex sex_info[MAX_SEXES];

// The records that describe the character, set by creation and re-pointed after a load.
extern const player_sex* sex_ptr;
extern player_race* race_ptr;
extern player_race_mod* race_mod_ptr;
extern player_class* cp_ptr;
extern player_spec* spec_ptr;

// Points the five records at the rows psex, prace, pracem, pclass and pspec name, as after a load.
// FALSE, with nothing changed, when a row lies outside its table.
bool player_point_records();

// Per-character state kept beside the record.
#define PLAYER_HISTORY_LINES 4
#define PLAYER_HISTORY_WIDTH 60
// Cumulative hit-point rolls: entry i is for level i + 1.
extern s16 player_hp_table[PY_MAX_LEVEL];
extern char player_history[PLAYER_HISTORY_LINES][PLAYER_HISTORY_WIDTH];

// The row of the stat tables for a stat value (3..18, then 18/x as 18 + x).
int player_stat_index(int value);

// Clears the record to zero but keeps its powers and corruptions_aux arrays, and zeroes the
// corruption bytes (max_corruptions of them).
void player_record_wipe();
