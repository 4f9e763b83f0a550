// Monster race and monster ego records (r_info, re_info) as the caches store them.
#pragma once

#include <cstring>

#include "gamedata/info_header.h"

// One melee blow; method and effect index the blow-method and blow-effect name tables (0 is "*").
struct monster_blow {
    byte method;
    byte effect;
    byte d_dice;
    byte d_side;
};
static_assert(sizeof(monster_blow) == 4);

// Drop-theme weights.
struct obj_theme {
    byte treasure;
    byte combat;
    byte magic;
    byte tools;
};
static_assert(sizeof(obj_theme) == 4);

struct monster_race {
    u32 name; // offset into r_name
    u32 text; // offset into r_text
    u16 hdice, hside;
    s16 ac;
    s16 sleep;
    byte aaf; // detection range
    byte speed;
    s32 mexp;
    s32 weight; // 100 when the file gives 0
    byte freq_inate, freq_spell;
    u32 flags1, flags2, flags3, flags4, flags5, flags6, flags7, flags8, flags9;
    monster_blow blow[4];
    byte body_parts[6];
    byte level, rarity;
    byte d_attr;
    char d_char;
    byte x_attr;
    char x_char;
    s16 max_num;
    byte cur_num;
    s16 r_sights, r_deaths, r_pkills, r_tkills;
    byte r_wake, r_ignore, r_xtra1, r_xtra2, r_drop_gold, r_drop_item, r_cast_inate, r_cast_spell;
    byte r_blows[4];
    u32 r_flags1, r_flags2, r_flags3, r_flags4, r_flags5, r_flags6, r_flags7, r_flags8, r_flags9;
    s8 on_saved;
    byte total_visible;
    obj_theme drops; // 20 each when no O line
};
static_assert(sizeof(monster_race) == 164);
INFO_AT(monster_race, mexp, 20);
INFO_AT(monster_race, freq_inate, 28);
INFO_AT(monster_race, flags1, 32);
INFO_AT(monster_race, blow, 68);
INFO_AT(monster_race, body_parts, 84);
INFO_AT(monster_race, level, 90);
INFO_AT(monster_race, d_attr, 92);
INFO_AT(monster_race, max_num, 96);
INFO_AT(monster_race, cur_num, 98);
INFO_AT(monster_race, r_sights, 100);
INFO_AT(monster_race, r_wake, 108);
INFO_AT(monster_race, r_blows, 116);
INFO_AT(monster_race, r_flags1, 120);
INFO_AT(monster_race, on_saved, 156);
INFO_AT(monster_race, drops, 158);

// Whether the race's symbol is one of symbols. A race without a symbol (0) is in no set: strchr
// alone would match the set's terminating NUL.
inline bool race_symbol_in(const monster_race& r, const char* symbols) {
    return r.d_char && std::strchr(symbols, r.d_char) != nullptr;
}

// Numbers marked "modified" hold value * 4 + the value-modifier code (MEGO_ADD ... MEGO_PRC).
struct monster_ego {
    u32 name; // offset into re_name
    bool8 before;
    monster_blow blow[4];
    byte blowm[4][2];                        // modifier codes of each blow's dice and sides
    u16 hdice, hside, ac, sleep, aaf, speed; // modified
    s32 mexp;                                // modified
    s32 weight;                              // modified
    byte freq_inate, freq_spell;
    // Flags the base race must all have (a zero word tests nothing).
    u32 flags1, flags2, flags3, flags7, flags8, flags9;
    // Flags the base race must not have.
    u32 hflags1, hflags2, hflags3, hflags7, hflags8, hflags9;
    u32 mflags1, mflags2, mflags3, mflags4, mflags5, mflags6, mflags7, mflags8, mflags9; // added
    u32 nflags1, nflags2, nflags3, nflags4, nflags5, nflags6, nflags7, nflags8, nflags9; // removed
    s16 level;                                                                           // modified
    s16 rarity;
    byte d_attr;     // 127: keep the race's
    char d_char;     // 127: keep the race's
    byte padding[2]; // the layout's own gap before r_char; kept so the cache layout stays put
    char r_char[5];  // base symbols the ego may apply to (0: empty)
    char nr_char[5]; // base symbols it may not apply to
};
static_assert(sizeof(monster_ego) == 196);
INFO_AT(monster_ego, before, 4);
INFO_AT(monster_ego, blow, 5);
INFO_AT(monster_ego, blowm, 21);
INFO_AT(monster_ego, hdice, 30);
INFO_AT(monster_ego, mexp, 44);
INFO_AT(monster_ego, weight, 48);
INFO_AT(monster_ego, freq_inate, 52);
INFO_AT(monster_ego, flags1, 56);
INFO_AT(monster_ego, hflags1, 80);
INFO_AT(monster_ego, mflags1, 104);
INFO_AT(monster_ego, nflags1, 140);
INFO_AT(monster_ego, level, 176);
INFO_AT(monster_ego, rarity, 178);
INFO_AT(monster_ego, d_attr, 180);
INFO_AT(monster_ego, r_char, 184);
INFO_AT(monster_ego, nr_char, 189);

extern u16 max_r_idx;
extern header r_head;
extern monster_race* r_info;
extern char* r_name;
extern char* r_text;

extern u16 max_re_idx;
extern header re_head;
extern monster_ego* re_info;
extern char* re_name;
