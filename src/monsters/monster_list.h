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

// Deletes every monster of the level; m_max becomes 1.
void clear_m_list();
// A free slot of m_list, 0 when the list is full.
s16 m_pop();
// Deletes the monster standing on the grid, if any (never on the level's border).
void delete_monster_at(int y, int x);
