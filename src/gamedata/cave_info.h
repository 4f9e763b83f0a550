// Feature, vault, trap and dungeon-type records (f_info, v_info, tr_info, d_info) as the caches store them.
#pragma once

#include "gamedata/info_header.h"
#include "gamedata/monster_info.h"

#define FEATURE_EFFECT_SLOTS 4
#define FEATURE_SHIMMER_COLOURS 7

struct feature_type {
    u32 name;        // offset into f_name
    u32 text;        // description (offset into f_text)
    u32 tunnel;      // message when tunnelling fails
    u32 block;       // message when the feature blocks movement
    byte mimic;      // feature shown instead (its own index by default)
    u32 flags1;      // FF1_ flags
    u32 reserved_24; // left zero
    byte d_attr;
    char d_char;
    byte x_attr;
    char x_char;
    byte shimmer[FEATURE_SHIMMER_COLOURS]; // colours cycled with ATTR_MULTI (255: not a colour)
    // Lasting effects on whoever stands here; a slot is free while its dice and sides are 0.
    s32 d_dice[FEATURE_EFFECT_SLOTS];
    s32 d_side[FEATURE_EFFECT_SLOTS];
    s32 d_frequency[FEATURE_EFFECT_SLOTS];
    s32 d_type[FEATURE_EFFECT_SLOTS]; // projection number
};
static_assert(sizeof(feature_type) == 104);
INFO_AT(feature_type, mimic, 16);
INFO_AT(feature_type, flags1, 20);
INFO_AT(feature_type, reserved_24, 24);
INFO_AT(feature_type, d_attr, 28);
INFO_AT(feature_type, x_attr, 30);
INFO_AT(feature_type, shimmer, 32);
INFO_AT(feature_type, d_dice, 40);
INFO_AT(feature_type, d_side, 56);
INFO_AT(feature_type, d_frequency, 72);
INFO_AT(feature_type, d_type, 88);

struct vault_type {
    u32 name;    // offset into v_name
    u32 text;    // the plan: height rows of width characters (offset into v_text)
    byte type;   // room kind that picks it (7 or 8)
    byte rating; // level-rating bonus
    byte height, width;
    // The fifteen Y numbers, kept where the layout puts them; nothing else reads them.
    s16 y_value14;
    byte y_value15;
    s16 y_values1_10[10];
    s32 y_values11_13[3];
};
static_assert(sizeof(vault_type) == 48);
INFO_AT(vault_type, type, 8);
INFO_AT(vault_type, height, 10);
INFO_AT(vault_type, y_value14, 12);
INFO_AT(vault_type, y_value15, 14);
INFO_AT(vault_type, y_values1_10, 16);
INFO_AT(vault_type, y_values11_13, 36);

// Its string offsets are 16-bit, so the trap name and text blocks stay below 32768 bytes.
struct trap_type {
    s16 probability; // chance in 100 that the trap is accepted when picked for a grid
    s16 aux1, aux2;
    byte difficulty; // disarming difficulty
    byte minlevel;   // shallowest dungeon level
    byte color;      // colour index (255: not a colour)
    u32 flags;       // CHEST, DOOR, FLOOR, LEVEL1-LEVEL4 ...
    bool8 ident;     // the player knows this trap kind
    s16 known;
    s16 name; // offset into tr_name
    s16 dd, ds;
    s16 text;            // offset into tr_text
    byte g_attr, g_char; // graphic colour and symbol from preference files (used when both are non-zero)
};
static_assert(sizeof(trap_type) == 32);
INFO_AT(trap_type, difficulty, 6);
INFO_AT(trap_type, color, 8);
INFO_AT(trap_type, flags, 12);
INFO_AT(trap_type, ident, 16);
INFO_AT(trap_type, known, 18);
INFO_AT(trap_type, name, 20);
INFO_AT(trap_type, dd, 22);
INFO_AT(trap_type, text, 26);
INFO_AT(trap_type, g_attr, 28);

#define TRAP_BLOCK_LIMIT 32768

#define DUNGEON_RULES 5
#define DUNGEON_RULE_CHARS 5

// One monster rule of a dungeon type. Modes: 0 every race passes; 1 the race has every bit of every
// non-zero word and its symbol equals every listed one; 2 the opposite of 1; 3 some bit of some word or
// one of the symbols; 4 the opposite of 3; any other value lets no race pass.
struct rule_type {
    byte mode;
    byte percent;
    u32 mflags1, mflags2, mflags3, mflags4, mflags5, mflags6, mflags7, mflags8, mflags9;
    char r_char[DUNGEON_RULE_CHARS]; // 0: empty
};
static_assert(sizeof(rule_type) == 48);
INFO_AT(rule_type, mflags1, 4);
INFO_AT(rule_type, r_char, 40);

// Percentage pairs are for the dungeon's first ([0]) and last ([1]) level.
struct dungeon_info_type {
    u32 name; // offset into d_name
    u32 text; // offset into d_text
    char short_name[3];
    char generator[30]; // level generator name; "dungeon" by default
    s16 floor1;
    byte floor_percent1[2];
    s16 floor2;
    byte floor_percent2[2];
    s16 floor3;
    byte floor_percent3[2];
    s16 outer_wall, inner_wall;
    s16 fill_type1;
    byte fill_percent1[2];
    s16 fill_type2;
    byte fill_percent2[2];
    s16 fill_type3;
    byte fill_percent3[2];
    byte fill_method; // 1 by default
    s16 mindepth, maxdepth;
    s8 principal; // set after loading
    byte next;    // next dungeon type
    byte min_plev;
    s32 min_m_alloc_level, max_m_alloc_chance;
    u32 flags1, flags2;      // DF1_, DF2_
    s32 size_x, size_y;      // -1: not given
    byte rule_percents[100]; // rule index for each percent slot
    rule_type rules[DUNGEON_RULES];
    s32 final_object, final_artifact, final_guardian;
    s32 ix, iy, ox, oy;                                  // wilderness entrance and exit; -1: not given
    obj_theme objs;                                      // 20 each by default
    s32 d_dice[4], d_side[4], d_frequency[4], d_type[4]; // lasting level effects
    s16 t_idx[4], t_level[4]; // towns inside and their levels (set at character creation)
    s16 t_num;
};
static_assert(sizeof(dungeon_info_type) == 560);
INFO_AT(dungeon_info_type, short_name, 8);
INFO_AT(dungeon_info_type, generator, 11);
INFO_AT(dungeon_info_type, floor1, 42);
INFO_AT(dungeon_info_type, floor_percent3, 52);
INFO_AT(dungeon_info_type, outer_wall, 54);
INFO_AT(dungeon_info_type, fill_type1, 58);
INFO_AT(dungeon_info_type, fill_percent3, 68);
INFO_AT(dungeon_info_type, fill_method, 70);
INFO_AT(dungeon_info_type, mindepth, 72);
INFO_AT(dungeon_info_type, principal, 76);
INFO_AT(dungeon_info_type, next, 77);
INFO_AT(dungeon_info_type, min_plev, 78);
INFO_AT(dungeon_info_type, min_m_alloc_level, 80);
INFO_AT(dungeon_info_type, flags1, 88);
INFO_AT(dungeon_info_type, size_x, 96);
INFO_AT(dungeon_info_type, rule_percents, 104);
INFO_AT(dungeon_info_type, rules, 204);
INFO_AT(dungeon_info_type, final_object, 444);
INFO_AT(dungeon_info_type, ix, 456);
INFO_AT(dungeon_info_type, objs, 472);
INFO_AT(dungeon_info_type, d_dice, 476);
INFO_AT(dungeon_info_type, d_type, 524);
INFO_AT(dungeon_info_type, t_idx, 540);
INFO_AT(dungeon_info_type, t_level, 548);
INFO_AT(dungeon_info_type, t_num, 556);

extern u16 max_f_idx;
extern header f_head;
extern feature_type* f_info;
extern char* f_name;
extern char* f_text;

extern u16 max_v_idx;
extern header v_head;
extern vault_type* v_info;
extern char* v_name;
extern char* v_text;

extern u16 max_t_idx;
extern header tr_head;
extern trap_type* tr_info;
extern char* tr_name;
extern char* tr_text;

extern u16 max_d_idx;
extern header d_head;
extern dungeon_info_type* d_info;
extern char* d_name;
extern char* d_text;
