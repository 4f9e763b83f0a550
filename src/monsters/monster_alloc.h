// Race allocation: the weighted draw of a random race for a level, its two filters and the dungeon's
// race rules.
#pragma once

#include "foundation/types.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"

typedef bool (*race_filter)(int r_idx);

// Where the level is or what the caller wants; and what the monster's grid allows.
extern race_filter mon_num_filter;
extern race_filter mon_num_filter2;

// Recomputes every entry's filtered weight; call after each change of a filter.
int get_mon_num_prep();
// A random race for the level, or 0 when none can be drawn.
s16 get_mon_num(int level);
void choose_mon_num_filter();
void choose_mon_num_filter2(int y, int x);
// Whether a monster of the (effective) race may stand on the feature.
// Both race filters as they were, and the table prepared for them, on every way out of a scope that
// installs its own.
struct race_filters_kept {
    race_filter first = mon_num_filter, second = mon_num_filter2;
    race_filters_kept() = default;
    race_filters_kept(const race_filters_kept&) = delete;
    race_filters_kept& operator=(const race_filters_kept&) = delete;
    ~race_filters_kept() {
        mon_num_filter = first;
        mon_num_filter2 = second;
        get_mon_num_prep();
    }
};

bool monster_can_cross_terrain(int feat, const monster_race* race);
bool race_allowed_by_rules(int r_idx);
bool race_matches_rule(const rule_type* rule, const monster_race* race);
u32 current_terrain_mask();

bool race_ok_dungeon(int r_idx);
bool race_ok_town(int r_idx);
bool race_ok_ocean(int r_idx);
bool race_ok_shore(int r_idx);
bool race_ok_waste(int r_idx);
bool race_ok_wood(int r_idx);
bool race_ok_volcano(int r_idx);
bool race_ok_mountain(int r_idx);
bool race_ok_grass(int r_idx);
bool race_ok_for_random_quest(int r_idx);
bool race_ok_deep_water(int r_idx);
bool race_ok_shallow_water(int r_idx);
bool race_ok_lava(int r_idx);
