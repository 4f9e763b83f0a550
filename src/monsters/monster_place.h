// Putting monsters on the level.
#pragma once

#include "foundation/types.h"

#define MSTATUS_ENEMY -2
#define MSTATUS_NEUTRAL_M -1
#define MSTATUS_NEUTRAL 0
#define MSTATUS_NEUTRAL_P 1
#define MSTATUS_FRIEND 2
#define MSTATUS_PET 3
#define MSTATUS_COMPANION 4

// One byte per race: set around a call to let a race the allocator never makes on its own be placed.
// Null until the monster tables exist.
extern byte* m_allow_special;

// A random race for monster_level at the grid; false when none was placed.
bool place_monster(int y, int x, bool slp, bool grp);
// The race at the grid (with its group when grp); false when the first monster does not stand.
bool place_monster_aux(int y, int x, int r_idx, bool slp, bool grp, int status);

// The allocation filter for where the player is, and the allocation table rebuilt through the filters.
extern bool (*mon_num_filter)(int r_idx);
void choose_mon_num_filter();
void get_mon_num_prep();
// A race for the level, 0 when none can be drawn.
s16 get_mon_num(int level);

// One monster of the race at the grid; its index, 0 when refused.
s16 place_monster_one(int y, int x, int r_idx, int ego, bool slp, int status);
// One monster (or group) on a random free grid farther than dis from the player.
bool place_random_monster(int dis, bool slp);
