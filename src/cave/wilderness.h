// The overworld map and the towns: the records the map files fill and the conditions read.
#pragma once

#include "foundation/types.h"

struct store_type;

struct wilderness_map {
    s32 feat;     // wilderness feature (wf_info)
    u32 seed;     // the cell's area is built from it
    u16 entrance; // entrance on the cell, 0 none
    s8 known;     // shown on the overview map
};

struct town_type {
    char* name;
    u32 seed;
    store_type* store;
    byte numstores;
    byte flags; // 1: a real town
    s8 stocked;
    s8 destroyed;
};

extern u16 max_wild_x, max_wild_y;
// max_wild_y row pointers of max_wild_x cells; null until the start-up makes it.
extern wilderness_map** wild_map;

extern u16 max_towns, max_real_towns;
// max_towns records; town 0 holds no town. Null until the start-up makes it.
extern town_type* town_info;

// The area of the player's overworld cell with its edges, lit by the time of day, with the player and
// (unless refreshing) its monsters.
void generate_wilderness_level(bool refresh);
// The overview map level.
void build_overview_map();

// An overworld encounter has trapped the player on the level being built.
extern bool ambush_active;

// Marks known every overworld cell closer than size to (y, x).
void reveal_wilderness_area(int y, int x, int unused, int size);
// The area is being entered by an ambush.
extern bool8 wild_encounter;
