// Skill and ability records (s_info, ab_info) as the caches store them.
#pragma once

#include "gamedata/info_header.h"

#define MAX_SKILLS 200
#define ABILITY_NEEDS 10

struct skill_type {
    u32 name;        // offset into s_name
    u32 desc;        // offset into s_text
    u32 action_desc; // offset into s_text
    s16 action_mkey;
    s32 i_value; // starting value (character creation)
    u16 i_mod;
    s32 value; // current value
    u16 mod;
    s16 rate;
    u32 uses;
    // Influence on each other skill: 9999 mutually exclusive, negative from O lines, positive from f.
    s16 action[MAX_SKILLS];
    s16 father; // parent in the tree, -1 when the named parent is unknown
    s8 dev;     // display state in the skill tree
    s16 order;  // place of its T line among all T lines (first is 1)
    s8 hidden;
    byte random_gain_chance; // 100 by default
    u32 flags1;
};
static_assert(sizeof(skill_type) == 448);
INFO_AT(skill_type, action_mkey, 12);
INFO_AT(skill_type, i_value, 16);
INFO_AT(skill_type, i_mod, 20);
INFO_AT(skill_type, value, 24);
INFO_AT(skill_type, mod, 28);
INFO_AT(skill_type, rate, 30);
INFO_AT(skill_type, uses, 32);
INFO_AT(skill_type, action, 36);
INFO_AT(skill_type, father, 436);
INFO_AT(skill_type, dev, 438);
INFO_AT(skill_type, order, 440);
INFO_AT(skill_type, hidden, 442);
INFO_AT(skill_type, random_gain_chance, 443);
INFO_AT(skill_type, flags1, 444);

// -1 marks an empty entry in every need list.
struct ability_type {
    u32 name;        // offset into ab_name
    u32 desc;        // offset into ab_text
    u32 action_desc; // offset into ab_text
    s16 action_mkey;
    s16 cost;
    s8 acquired;
    s16 need_skills[ABILITY_NEEDS];
    s16 need_skill_levels[ABILITY_NEEDS];
    s16 need_stats[6];
    s16 need_abilities[ABILITY_NEEDS];
    s16 forbid_abilities[ABILITY_NEEDS];
};
static_assert(sizeof(ability_type) == 112);
INFO_AT(ability_type, cost, 14);
INFO_AT(ability_type, acquired, 16);
INFO_AT(ability_type, need_skills, 18);
INFO_AT(ability_type, need_skill_levels, 38);
INFO_AT(ability_type, need_stats, 58);
INFO_AT(ability_type, need_abilities, 70);
INFO_AT(ability_type, forbid_abilities, 90);

extern u16 max_s_idx;
extern header s_head;
extern skill_type* s_info;
extern char* s_name;
extern char* s_text;

extern u16 max_ab_idx;
extern header ab_head;
extern ability_type* ab_info;
extern char* ab_name;
extern char* ab_text;
