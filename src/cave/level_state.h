// The state of the level being played or built: depth, dungeon type, level flags and generation levels.
#pragma once

#include "foundation/types.h"

extern s16 dun_level;                  // 0 on the surface
extern s16 current_dungeon_idx;        // dungeon type (d_info)
extern u32 level_flags1, level_flags2; // DF1_ and DF2_ words of the current level

// A level of the dungeon's main line (bit 0 of the DF1_ word).
#define DF1_PRINCIPAL 0x00000001
extern bool level_ready;               // false while a level is being generated
extern s16 monster_level;              // level at which monsters are drawn
extern s16 object_level;               // level at which objects are drawn

// Highest panel indices of the level, and the panel origin words the map panel starts from.
extern s16 max_panel_rows, max_panel_cols;
extern s16 panel_row, panel_col;

extern s16 level_rating;          // how rich the level is
extern s16 level_feeling;         // 0..10, from the rating
extern bool special_feeling_flag; // a vault, special room, special map or artifact: feeling 1
extern bool fate_on_level;        // a fated object or monster was placed here
extern bool level_from_map;       // built from a special map file
extern u32 seed_dungeon;          // per-game seed of repeatable layouts, 0 none
extern s32 old_turn;              // game turn when the last level was finished

// Sets the level size in grids and the panel maxima and origins that follow from it.
void set_level_size(int hgt, int wid);
