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
