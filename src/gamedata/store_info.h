// Store, owner, store-action and wilderness-feature records (st_info, ow_info, ba_info, wf_info).
#pragma once

#include "gamedata/info_header.h"

#define STORE_STOCK_TABLE 56
#define STORE_OWNERS 4
#define STORE_ACTIONS 6
#define STORE_MAX_STOCK 24

// kind is an object kind index, or 10000 + tval for any kind of that tval; chance is the percent
// chance that a drawn entry is accepted.
struct store_stock_entry {
    s16 kind;
    s16 chance;
};

struct store_info_type {
    u32 name; // offset into st_name
    store_stock_entry stock_table[STORE_STOCK_TABLE];
    byte stock_table_num;
    s16 stock_max;              // item slots, at most STORE_MAX_STOCK
    s16 owners[STORE_OWNERS];   // ow_info indexes
    s16 actions[STORE_ACTIONS]; // ba_info indexes
    byte d_attr;
    char d_char;
    u32 flags1; // store flags
};
static_assert(sizeof(store_info_type) == 260);
INFO_AT(store_info_type, stock_table, 4);
INFO_AT(store_info_type, stock_table_num, 228);
INFO_AT(store_info_type, stock_max, 230);
INFO_AT(store_info_type, owners, 232);
INFO_AT(store_info_type, actions, 240);
INFO_AT(store_info_type, d_attr, 252);
INFO_AT(store_info_type, d_char, 253);
INFO_AT(store_info_type, flags1, 256);

// Race index r sits in word r / 32, bit r % 32 (classes likewise). costs: hated, liked, neither.
struct owner_type {
    u32 name; // offset into ow_name
    s16 purse;
    byte asking_greed;
    byte final_greed;
    byte haggle_step;
    byte insult_limit;
    u32 hated_races[2];
    u32 liked_races[2];
    u32 hated_classes[2];
    u32 liked_classes[2];
    s16 costs[3];
};
static_assert(sizeof(owner_type) == 52);
INFO_AT(owner_type, purse, 4);
INFO_AT(owner_type, insult_limit, 9);
INFO_AT(owner_type, hated_races, 12);
INFO_AT(owner_type, liked_races, 20);
INFO_AT(owner_type, hated_classes, 28);
INFO_AT(owner_type, liked_classes, 36);
INFO_AT(owner_type, costs, 44);

// access: 0 everyone; 1 closed to hated characters; any other value liked characters only.
struct store_action_type {
    u32 name;     // offset into ba_name
    s16 costs[3]; // hated, liked, neither
    char letter;  // "." leaves the action out of a building's list
    char letter2; // 0 when none
    s16 action;
    s16 access;
};
static_assert(sizeof(store_action_type) == 16);
INFO_AT(store_action_type, costs, 4);
INFO_AT(store_action_type, letter, 10);
INFO_AT(store_action_type, action, 12);
INFO_AT(store_action_type, access, 14);

#define WILDERNESS_TERRAIN_HEIGHTS 18
#define MAX_WILD_TERRAIN WILDERNESS_TERRAIN_HEIGHTS

// Terrain classes of a wilderness feature (terrain_idx).
#define TERRAIN_EDGE 0
#define TERRAIN_TOWN 1
#define TERRAIN_DEEP_WATER 2
#define TERRAIN_SHALLOW_WATER 3
#define TERRAIN_SWAMP 4
#define TERRAIN_DIRT 5
#define TERRAIN_GRASS 6
#define TERRAIN_TREES 7
#define TERRAIN_DESERT 8
#define TERRAIN_SHALLOW_LAVA 9
#define TERRAIN_DEEP_LAVA 10
#define TERRAIN_MOUNTAIN 11


struct wilderness_type_info {
    u32 name;       // offset into wf_name
    u32 text;       // offset into wf_text
    u16 entrance;   // town 1-999, or 1000 + dungeon type; 0 none
    s32 entrance_x; // map position of the first cell showing it (set by the wilderness map loader)
    s32 entrance_y;
    byte road; // 1 north, 2 south, 4 east, 8 west
    s32 level;
    u32 flags1;
    byte feat;                                // feature on the overview map
    byte terrain_idx;                         // terrain class
    byte terrain[WILDERNESS_TERRAIN_HEIGHTS]; // feature for each height of the fractal
};
static_assert(sizeof(wilderness_type_info) == 52);
INFO_AT(wilderness_type_info, entrance, 8);
INFO_AT(wilderness_type_info, entrance_x, 12);
INFO_AT(wilderness_type_info, road, 20);
INFO_AT(wilderness_type_info, level, 24);
INFO_AT(wilderness_type_info, flags1, 28);
INFO_AT(wilderness_type_info, feat, 32);
INFO_AT(wilderness_type_info, terrain, 34);

#define WILDC2I_SIZE 256

extern u16 max_st_idx;
extern header st_head;
extern store_info_type* st_info;
extern char* st_name;

extern u16 max_ow_idx;
extern header ow_head;
extern owner_type* ow_info;
extern char* ow_name;

extern u16 max_ba_idx;
extern header ba_head;
extern store_action_type* ba_info;
extern char* ba_name;

extern u16 max_wf_idx;
extern header wf_head;
extern wilderness_type_info* wf_info;
extern char* wf_name;
extern char* wf_text;
// The wf_info index of the last record naming each map symbol (by its unsigned character code); 0 never.
extern s32* wildc2i;
