// Object kind, artifact, ego, random-artifact part, item-set and alchemy records as the caches store them.
#pragma once

#include "gamedata/info_header.h"

// An activation field: 0 none; n > 0 an activation-name index; -n casts spell n.
struct object_kind {
    u32 name; // offset into k_name
    u32 text; // offset into k_text
    byte tval, sval;
    s32 pval;
    s32 pval2; // second value, or a spell index
    s16 to_h, to_d, to_a;
    s16 activate;
    s16 ac;
    byte dd, ds;
    s32 weight; // tenths of a pound
    s32 cost;
    u32 flags1, flags2, flags3, flags4, flags5;
    u32 oflags1, oflags2, oflags3, oflags4, oflags5; // obvious flags, known before identifying
    byte locale[4];                                  // allocation depths
    byte chance[4];                                  // allocation chances
    byte level;
    byte extra;
    byte d_attr;
    char d_char;
    byte x_attr;
    char x_char;
    byte flavor;
    s8 easy_know, aware, tried, know;
    u32 esp;
    u32 oesp;
    byte btval, bsval; // base kind
    s8 artifact;       // an artifact exists of this kind
    s16 power;         // innate power, -1 none
};
static_assert(sizeof(object_kind) == 116);
INFO_AT(object_kind, pval, 12);
INFO_AT(object_kind, to_h, 20);
INFO_AT(object_kind, activate, 26);
INFO_AT(object_kind, ac, 28);
INFO_AT(object_kind, dd, 30);
INFO_AT(object_kind, weight, 32);
INFO_AT(object_kind, flags1, 40);
INFO_AT(object_kind, oflags1, 60);
INFO_AT(object_kind, locale, 80);
INFO_AT(object_kind, chance, 84);
INFO_AT(object_kind, level, 88);
INFO_AT(object_kind, d_attr, 90);
INFO_AT(object_kind, x_attr, 92);
INFO_AT(object_kind, flavor, 94);
INFO_AT(object_kind, easy_know, 95);
INFO_AT(object_kind, esp, 100);
INFO_AT(object_kind, oesp, 104);
INFO_AT(object_kind, btval, 108);
INFO_AT(object_kind, artifact, 110);
INFO_AT(object_kind, power, 112);

struct artifact_type {
    u32 name; // offset into a_name
    u32 text; // offset into a_text
    byte tval, sval;
    s16 pval;
    s16 to_h, to_d, to_a;
    s16 activate;
    s16 ac;
    byte dd, ds;
    s16 weight;
    s32 cost;
    u32 flags1, flags2, flags3, flags4, flags5;
    u32 oflags1, oflags2, oflags3, oflags4, oflags5;
    byte level, rarity;
    byte cur_num, max_num;
    u32 esp;
    u32 oesp;
    s16 power; // -1 none
    // The item set the artifact belongs to (-1 none), filled after loading in the two bytes the
    // layout leaves at its end.
    s16 set;
};
static_assert(sizeof(artifact_type) == 88);
INFO_AT(artifact_type, pval, 10);
INFO_AT(artifact_type, to_h, 12);
INFO_AT(artifact_type, activate, 18);
INFO_AT(artifact_type, ac, 20);
INFO_AT(artifact_type, dd, 22);
INFO_AT(artifact_type, weight, 24);
INFO_AT(artifact_type, cost, 28);
INFO_AT(artifact_type, flags1, 32);
INFO_AT(artifact_type, oflags1, 52);
INFO_AT(artifact_type, level, 72);
INFO_AT(artifact_type, cur_num, 74);
INFO_AT(artifact_type, esp, 76);
INFO_AT(artifact_type, oesp, 80);
INFO_AT(artifact_type, power, 84);
INFO_AT(artifact_type, set, 86);

#define EGO_KIND_RANGES 10
#define EGO_FLAG_SLOTS 5

// The ego file has no description lines, so `text` stays 0. tval 255 marks an empty kind range.
struct ego_item_type {
    u32 name; // offset into e_name
    u32 text;
    bool8 before; // the ego name goes before the kind name
    byte tval[EGO_KIND_RANGES], min_sval[EGO_KIND_RANGES], max_sval[EGO_KIND_RANGES];
    byte rating;
    byte level, rarity, mrarity;
    s16 max_to_h, max_to_d, max_to_a;
    s16 activate;
    s32 max_pval;
    s32 cost;
    byte rar[EGO_FLAG_SLOTS]; // percent chance that each flag slot applies
    u32 flags1[EGO_FLAG_SLOTS], flags2[EGO_FLAG_SLOTS], flags3[EGO_FLAG_SLOTS], flags4[EGO_FLAG_SLOTS],
        flags5[EGO_FLAG_SLOTS], esp[EGO_FLAG_SLOTS];
    u32 oflags1[EGO_FLAG_SLOTS], oflags2[EGO_FLAG_SLOTS], oflags3[EGO_FLAG_SLOTS], oflags4[EGO_FLAG_SLOTS],
        oflags5[EGO_FLAG_SLOTS], oesp[EGO_FLAG_SLOTS];
    u32 fego[EGO_FLAG_SLOTS];
    u32 need_flags1, need_flags2, need_flags3, need_flags4, need_flags5, need_esp;
    u32 forbid_flags1, forbid_flags2, forbid_flags3, forbid_flags4, forbid_flags5, forbid_esp;
    s16 power; // -1 none
};
static_assert(sizeof(ego_item_type) == 380);
INFO_AT(ego_item_type, before, 8);
INFO_AT(ego_item_type, tval, 9);
INFO_AT(ego_item_type, min_sval, 19);
INFO_AT(ego_item_type, max_sval, 29);
INFO_AT(ego_item_type, rating, 39);
INFO_AT(ego_item_type, level, 40);
INFO_AT(ego_item_type, max_to_h, 44);
INFO_AT(ego_item_type, activate, 50);
INFO_AT(ego_item_type, max_pval, 52);
INFO_AT(ego_item_type, cost, 56);
INFO_AT(ego_item_type, rar, 60);
INFO_AT(ego_item_type, flags1, 68);
INFO_AT(ego_item_type, esp, 168);
INFO_AT(ego_item_type, oflags1, 188);
INFO_AT(ego_item_type, oesp, 288);
INFO_AT(ego_item_type, fego, 308);
INFO_AT(ego_item_type, need_flags1, 328);
INFO_AT(ego_item_type, forbid_flags1, 352);
INFO_AT(ego_item_type, power, 376);

#define RANDART_KIND_RANGES 20

// A part random artifacts are built from; no name or description. tval 255 marks an empty range.
struct randart_part_type {
    byte tval[RANDART_KIND_RANGES], min_sval[RANDART_KIND_RANGES], max_sval[RANDART_KIND_RANGES];
    byte level, rarity, mrarity;
    s16 max_to_h, max_to_d, max_to_a;
    s32 max_pval;
    s32 value; // power cost; positive for good parts
    s16 max;   // times the part may be taken for one artifact
    u32 flags1, flags2, flags3, flags4, flags5, esp;
    u32 fego;
    u32 aflags1, aflags2, aflags3, aflags4, aflags5, aesp; // any of these already present excludes it
    s16 power;                                             // -1 none
};
static_assert(sizeof(randart_part_type) == 140);
INFO_AT(randart_part_type, level, 60);
INFO_AT(randart_part_type, max_to_h, 64);
INFO_AT(randart_part_type, max_pval, 72);
INFO_AT(randart_part_type, value, 76);
INFO_AT(randart_part_type, max, 80);
INFO_AT(randart_part_type, flags1, 84);
INFO_AT(randart_part_type, fego, 108);
INFO_AT(randart_part_type, aflags1, 112);
INFO_AT(randart_part_type, power, 136);

#define RANDART_GEN_MAX 30

// One power roll of a random artifact's budget; the list ends at the first entry whose active is 0.
struct randart_gen_type {
    s32 active;
    s32 dice;
    s32 sides;
    s32 plus;
};
static_assert(sizeof(randart_gen_type) * RANDART_GEN_MAX == 480);

#define SET_MEMBERS 6

struct set_member {
    bool8 present; // member worn
    s16 a_idx;
    s16 pval[SET_MEMBERS]; // given when 1 ... 6 pieces are worn
    u32 flags1[SET_MEMBERS], flags2[SET_MEMBERS], flags3[SET_MEMBERS], flags4[SET_MEMBERS],
        flags5[SET_MEMBERS], esp[SET_MEMBERS];
};
static_assert(sizeof(set_member) == 160);
INFO_AT(set_member, a_idx, 2);
INFO_AT(set_member, pval, 4);
INFO_AT(set_member, flags1, 16);
INFO_AT(set_member, esp, 136);

struct set_type {
    u32 name;      // offset into set_name
    u32 desc;      // offset into set_text
    byte num;      // member artifacts
    byte num_used; // pieces worn
    set_member arts[SET_MEMBERS];
};
static_assert(sizeof(set_type) == 972);
INFO_AT(set_type, num, 8);
INFO_AT(set_type, arts, 12);

struct alchemist_recipe {
    s32 essence;
    byte tval; // 0 for a flag recipe
    byte sval; // or the object-flag number of a flag recipe
    byte qty;
};
static_assert(sizeof(alchemist_recipe) == 8);

// The artifact-power table fills the alchemy text block, one record after another, ended by a zero record.
struct art_power_type {
    byte group; // menu group 1-7, or 88 for activations; 0 ends the table
    s32 flag;   // object-flag number, or -activation index
    byte level;
    u32 desc; // offset into al_name
    s32 exp;
    byte rqty;      // items needed
    u32 item_desc;  // offset into al_name
    u32 item_descp; // plural (offset into al_name)
    byte rtval, rsval;
    s32 rpval;     // for a corpse: the monster race
    s32 rflags[6]; // monster-flag numbers the corpse's race must have
};
static_assert(sizeof(art_power_type) == 64);
INFO_AT(art_power_type, flag, 4);
INFO_AT(art_power_type, level, 8);
INFO_AT(art_power_type, desc, 12);
INFO_AT(art_power_type, exp, 16);
INFO_AT(art_power_type, rqty, 20);
INFO_AT(art_power_type, item_desc, 24);
INFO_AT(art_power_type, rtval, 32);
INFO_AT(art_power_type, rpval, 36);
INFO_AT(art_power_type, rflags, 40);

extern u16 max_k_idx;
extern header k_head;
extern object_kind* k_info;
extern char* k_name;
extern char* k_text;

extern u16 max_a_idx;
extern header a_head;
extern artifact_type* a_info;
extern char* a_name;
extern char* a_text;

extern u16 max_e_idx;
extern header e_head;
extern ego_item_type* e_info;
extern char* e_name;
extern char* e_text; // one byte; egos have no descriptions

extern u16 max_ra_idx;
extern header ra_head;
extern randart_part_type* ra_info;
extern randart_gen_type* ra_gen; // RANDART_GEN_MAX entries

extern u16 max_set_idx;
extern header set_head;
extern set_type* set_info;
extern char* set_name;
extern char* set_text;

extern u16 max_al_idx;
extern header al_head;
extern alchemist_recipe* al_info;
extern char* al_name;
extern char* al_text; // the artifact-power table (art_power_type records)
