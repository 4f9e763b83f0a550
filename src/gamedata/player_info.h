// Race, subrace, class, history and meta-class records of the player file (p_info) as its cache stores them.
#pragma once

#include "gamedata/info_header.h"
#include "gamedata/skill_info.h"

#define PLAYER_LEVEL_SLOTS 51 // indexed by character level 0-50
#define PLAYER_POWERS 4
#define PLAYER_ABILITIES 10
#define PLAYER_OUTFIT 5
#define PLAYER_SPECS 20
#define PLAYER_TITLES 10
#define BODY_SLOT_KINDS 6
// The subrace slot switch_subrace fills with a copy of the current subrace before switching to it.
#define SUBRACE_SAVE 9

// An ability gained at a level; level -1 marks an empty slot.
struct ability_gain_type {
    s16 ability;
    s16 level;
};

struct player_race {
    u32 title; // name (offset into rp_name)
    u32 desc;  // offset into rp_text
    s16 r_adj[6];
    s8 luck;
    s16 r_dis, r_dev, r_sav, r_stl, r_srh, r_fos, r_thn, r_thb;
    byte r_mhp;
    s16 r_exp;
    // Unsigned: a race's base height and weight pass 127 (a human of 180 pounds). A subrace's stay signed,
    // since they are added to the race's and may take from them.
    byte b_age, m_age, m_b_ht, m_m_ht, m_b_wt, m_m_wt, f_b_ht, f_m_ht, f_b_wt, f_m_wt;
    byte infra;
    u32 choice[2];             // bit per class index
    s16 powers[PLAYER_POWERS]; // -1 none
    s8 body_parts[BODY_SLOT_KINDS];
    s16 chart; // first history chart (0: none)
    u32 flags1, flags2;
    u32 oflags1[PLAYER_LEVEL_SLOTS], oflags2[PLAYER_LEVEL_SLOTS], oflags3[PLAYER_LEVEL_SLOTS],
        oflags4[PLAYER_LEVEL_SLOTS], oflags5[PLAYER_LEVEL_SLOTS], oesp[PLAYER_LEVEL_SLOTS];
    s16 opval[PLAYER_LEVEL_SLOTS];
    byte skill_basem[MAX_SKILLS];
    s32 skill_base[MAX_SKILLS];
    byte skill_modm[MAX_SKILLS];
    s16 skill_mod[MAX_SKILLS];
    s16 obj_tval[PLAYER_OUTFIT], obj_sval[PLAYER_OUTFIT], obj_pval[PLAYER_OUTFIT], obj_dd[PLAYER_OUTFIT],
        obj_ds[PLAYER_OUTFIT];
    s16 obj_num;
    ability_gain_type abilities[PLAYER_ABILITIES];
};
static_assert(sizeof(player_race) == 3108);
INFO_AT(player_race, r_adj, 8);
INFO_AT(player_race, luck, 20);
INFO_AT(player_race, r_dis, 22);
INFO_AT(player_race, r_mhp, 38);
INFO_AT(player_race, r_exp, 40);
INFO_AT(player_race, b_age, 42);
INFO_AT(player_race, infra, 52);
INFO_AT(player_race, choice, 56);
INFO_AT(player_race, powers, 64);
INFO_AT(player_race, body_parts, 72);
INFO_AT(player_race, chart, 78);
INFO_AT(player_race, flags1, 80);
INFO_AT(player_race, oflags1, 88);
INFO_AT(player_race, oflags2, 292);
INFO_AT(player_race, oesp, 1108);
INFO_AT(player_race, opval, 1312);
INFO_AT(player_race, skill_basem, 1414);
INFO_AT(player_race, skill_base, 1616);
INFO_AT(player_race, skill_modm, 2416);
INFO_AT(player_race, skill_mod, 2616);
INFO_AT(player_race, obj_tval, 3016);
INFO_AT(player_race, obj_ds, 3056);
INFO_AT(player_race, obj_num, 3066);
INFO_AT(player_race, abilities, 3068);

struct player_race_mod {
    u32 title; // offset into rmp_name
    u32 desc;  // offset into rmp_text
    s8 place;  // 1: race name first in the combined name; 0: subrace name first
    s16 r_adj[6];
    s8 luck;
    s16 mana;
    s16 r_dis, r_dev, r_sav, r_stl, r_srh, r_fos, r_thn, r_thb;
    s8 r_mhp;
    s16 r_exp;
    s8 b_age, m_age, m_b_ht, m_m_ht, m_b_wt, m_m_wt, f_b_ht, f_m_ht, f_b_wt, f_m_wt;
    s8 infra;
    u32 choice[2]; // bit per race index
    u32 pclass[2]; // classes added to the race's choice
    u32 mclass[2]; // classes removed from it
    s16 powers[PLAYER_POWERS];
    s8 body_parts[BODY_SLOT_KINDS];
    u32 flags1, flags2;
    u32 oflags1[PLAYER_LEVEL_SLOTS], oflags2[PLAYER_LEVEL_SLOTS], oflags3[PLAYER_LEVEL_SLOTS],
        oflags4[PLAYER_LEVEL_SLOTS], oflags5[PLAYER_LEVEL_SLOTS], oesp[PLAYER_LEVEL_SLOTS];
    s16 opval[PLAYER_LEVEL_SLOTS];
    byte g_attr; // set by preference files
    char g_char;
    byte skill_basem[MAX_SKILLS];
    s32 skill_base[MAX_SKILLS];
    byte skill_modm[MAX_SKILLS];
    s16 skill_mod[MAX_SKILLS];
    s16 obj_tval[PLAYER_OUTFIT], obj_sval[PLAYER_OUTFIT], obj_pval[PLAYER_OUTFIT], obj_dd[PLAYER_OUTFIT],
        obj_ds[PLAYER_OUTFIT];
    s16 obj_num;
    ability_gain_type abilities[PLAYER_ABILITIES];
};
static_assert(sizeof(player_race_mod) == 3128);
INFO_AT(player_race_mod, place, 8);
INFO_AT(player_race_mod, r_adj, 10);
INFO_AT(player_race_mod, luck, 22);
INFO_AT(player_race_mod, mana, 24);
INFO_AT(player_race_mod, r_dis, 26);
INFO_AT(player_race_mod, r_mhp, 42);
INFO_AT(player_race_mod, r_exp, 44);
INFO_AT(player_race_mod, b_age, 46);
INFO_AT(player_race_mod, infra, 56);
INFO_AT(player_race_mod, choice, 60);
INFO_AT(player_race_mod, pclass, 68);
INFO_AT(player_race_mod, mclass, 76);
INFO_AT(player_race_mod, powers, 84);
INFO_AT(player_race_mod, body_parts, 92);
INFO_AT(player_race_mod, flags1, 100);
INFO_AT(player_race_mod, oflags1, 108);
INFO_AT(player_race_mod, oesp, 1128);
INFO_AT(player_race_mod, opval, 1332);
INFO_AT(player_race_mod, g_attr, 1434);
INFO_AT(player_race_mod, skill_basem, 1436);
INFO_AT(player_race_mod, skill_base, 1636);
INFO_AT(player_race_mod, skill_modm, 2436);
INFO_AT(player_race_mod, skill_mod, 2636);
INFO_AT(player_race_mod, obj_tval, 3036);
INFO_AT(player_race_mod, obj_num, 3086);
INFO_AT(player_race_mod, abilities, 3088);

// One entry of the background-history chart.
struct hist_type {
    u32 text;  // offset into rp_text
    byte roll; // highest d100 roll that selects it
    s16 chart;
    s16 next;   // chart to continue with (0: stop)
    byte bonus; // social-class bonus, 50 meaning none
};
static_assert(sizeof(hist_type) == 12);
INFO_AT(hist_type, roll, 4);
INFO_AT(hist_type, chart, 6);
INFO_AT(hist_type, next, 8);
INFO_AT(hist_type, bonus, 10);

// A speciality, stored inside its class; title 0 means absent.
struct player_spec {
    u32 title; // offset into c_name
    u32 desc;  // offset into c_text
    byte skill_basem[MAX_SKILLS];
    s32 skill_base[MAX_SKILLS];
    byte skill_modm[MAX_SKILLS];
    s16 skill_mod[MAX_SKILLS];
    s32 autoskills[MAX_SKILLS];
    s16 obj_tval[PLAYER_OUTFIT], obj_sval[PLAYER_OUTFIT], obj_pval[PLAYER_OUTFIT], obj_dd[PLAYER_OUTFIT],
        obj_ds[PLAYER_OUTFIT];
    s16 obj_num;
    u32 gods;
    u32 flags1, flags2;
    ability_gain_type abilities[PLAYER_ABILITIES];
};
static_assert(sizeof(player_spec) == 2512);
INFO_AT(player_spec, skill_basem, 8);
INFO_AT(player_spec, skill_base, 208);
INFO_AT(player_spec, skill_modm, 1008);
INFO_AT(player_spec, skill_mod, 1208);
INFO_AT(player_spec, autoskills, 1608);
INFO_AT(player_spec, obj_tval, 2408);
INFO_AT(player_spec, obj_num, 2458);
INFO_AT(player_spec, gods, 2460);
INFO_AT(player_spec, flags1, 2464);
INFO_AT(player_spec, abilities, 2472);

struct player_class {
    u32 title;                 // offset into c_name
    u32 desc;                  // offset into c_text
    u32 titles[PLAYER_TITLES]; // level titles (offsets into c_text)
    s16 c_adj[6];
    s16 c_dis, c_dev, c_sav, c_stl, c_srh, c_fos, c_thn, c_thb;
    s16 x_dis, x_dev, x_sav, x_stl, x_srh, x_fos, x_thn, x_thb; // gain per level
    s16 c_mhp;
    s16 c_exp;
    s16 powers[PLAYER_POWERS];
    s16 spell_book, spell_stat, spell_lev, spell_fail, spell_mana, spell_first, spell_weight;
    byte max_spell_level, magic_max_spell;
    u32 flags1, flags2;
    s16 mana;
    s16 blow_num, blow_wgt, blow_mul;
    s16 extra_blows;
    s32 sense_base, sense_pl, sense_plus;
    bool8 sense_heavy, sense_heavy_magic;
    s16 obj_tval[PLAYER_OUTFIT], obj_sval[PLAYER_OUTFIT], obj_pval[PLAYER_OUTFIT], obj_dd[PLAYER_OUTFIT],
        obj_ds[PLAYER_OUTFIT];
    s16 obj_num;
    s8 body_parts[BODY_SLOT_KINDS];
    u32 oflags1[PLAYER_LEVEL_SLOTS], oflags2[PLAYER_LEVEL_SLOTS], oflags3[PLAYER_LEVEL_SLOTS],
        oflags4[PLAYER_LEVEL_SLOTS], oflags5[PLAYER_LEVEL_SLOTS], oesp[PLAYER_LEVEL_SLOTS];
    s16 opval[PLAYER_LEVEL_SLOTS];
    byte skill_basem[MAX_SKILLS];
    s32 skill_base[MAX_SKILLS];
    byte skill_modm[MAX_SKILLS];
    s16 skill_mod[MAX_SKILLS];
    u32 gods; // bit per god; all ones for "All Gods"
    player_spec spec[PLAYER_SPECS];
    ability_gain_type abilities[PLAYER_ABILITIES];
};
static_assert(sizeof(player_class) == 53424);

// A class's specialities fill its slots from the first, and the first slot without a title ends them (a
// class with none still uses slot 0). The loader checks the slots up to that one only, and leaves the
// rest, mostly zero pages, unread: a slot named from outside (a savefile, a score) is asked about first.
inline bool class_spec_usable(const player_class& c, int spec) {
    if (spec < 0 || spec >= PLAYER_SPECS) return false;
    for (int i = 0; i < spec; i++)
        if (!c.spec[i].title) return false;
    return true;
}
INFO_AT(player_class, titles, 8);
INFO_AT(player_class, c_adj, 48);
INFO_AT(player_class, c_dis, 60);
INFO_AT(player_class, x_dis, 76);
INFO_AT(player_class, c_mhp, 92);
INFO_AT(player_class, powers, 96);
INFO_AT(player_class, spell_book, 104);
INFO_AT(player_class, max_spell_level, 118);
INFO_AT(player_class, flags1, 120);
INFO_AT(player_class, mana, 128);
INFO_AT(player_class, blow_num, 130);
INFO_AT(player_class, extra_blows, 136);
INFO_AT(player_class, sense_base, 140);
INFO_AT(player_class, sense_heavy, 152);
INFO_AT(player_class, obj_tval, 154);
INFO_AT(player_class, obj_num, 204);
INFO_AT(player_class, body_parts, 206);
INFO_AT(player_class, oflags1, 212);
INFO_AT(player_class, oesp, 1232);
INFO_AT(player_class, opval, 1436);
INFO_AT(player_class, skill_basem, 1538);
INFO_AT(player_class, skill_base, 1740);
INFO_AT(player_class, skill_modm, 2540);
INFO_AT(player_class, skill_mod, 2740);
INFO_AT(player_class, gods, 3140);
INFO_AT(player_class, spec, 3144);
INFO_AT(player_class, abilities, 53384);

#define META_CLASS_NAME_SIZE 80

// A meta class as the cache stores it. The member classes are kept beside the table, in
// meta_class_lists, so the record needs no pointer and is read back byte for byte.
struct meta_class_type {
    char name[META_CLASS_NAME_SIZE];
    byte color;
    u32 classes; // stands for the class list in the cache; always 0 (see meta_class_classes)
};
static_assert(sizeof(meta_class_type) == 88);
INFO_AT(meta_class_type, color, 80);
INFO_AT(meta_class_type, classes, 84);

extern u16 max_rp_idx;
extern header rp_head;
extern player_race* race_info;
extern char* rp_name;
extern char* rp_text;

extern u16 max_rmp_idx;
extern header rmp_head;
extern player_race_mod* race_mod_info;
extern char* rmp_name;
extern char* rmp_text;

extern u16 max_c_idx;
extern header c_head;
extern player_class* class_info;
extern char* c_name;
extern char* c_text;

// The background-history chart (max_hist_idx entries).
extern s32 max_hist_idx;
extern hist_type* bg;

extern u16 max_mc_idx;
extern meta_class_type* meta_class_info;
// max_c_idx entries per meta class, in table order: its classes in file order, -1 after the last.
extern s16* meta_class_lists;
inline s16* meta_class_classes(int mc) { return meta_class_lists + size_t(mc) * max_c_idx; }

// Skill modifiers every character gets, MAX_SKILLS entries each by skill index; tables of the
// player file's cache, so they live in blocks its loader hands out.
extern s32* gen_skill_base;
extern s16* gen_skill_mod;
extern byte* gen_skill_basem;
extern byte* gen_skill_modm;
