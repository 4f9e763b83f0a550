// The list of monsters on the level.
#pragma once

#include "foundation/types.h"

// Records in m_list (set from the module's limits); index 0 is never used.
extern u16 max_m_idx;

#include "monsters/monster_type.h"

// The level's monsters, and a second list of the same size for the level generator and the savefile.
extern monster_type* m_list;
extern monster_type* m_list_spare;

// One past the highest slot in use, and the number of living monsters.
extern s16 m_max;
extern s16 m_cnt;

// Frees size slots by removing the least important monsters, then packs the list; 0 only packs.
void compact_m_list(int size);
