// The list of monsters on the level: handing out, freeing, moving, compacting and clearing its slots.
#pragma once

#include "foundation/types.h"

// Records in m_list (set from the module's limits); index 0 is never used.
extern u16 max_m_idx;

#include "monsters/monster_type.h"

// The level's monsters, and a second list of the same size for the level generator and the savefile.
extern monster_type* m_list;
extern monster_type* m_list_spare;

extern s16 m_max;         // one past the highest slot in use (1 when empty)
extern s16 m_cnt;         // live monsters
extern s16 breeder_count; // live monsters whose race breeds

// The monster's race with its ego applied, or its private race when it has one. An ego's result is the
// shared scratch record: finish with it before asking for another monster's.
monster_race* monster_effective_race(const monster_type* m);

// A free slot, or 0 when the list is full ("Too many monsters!" once the level is built).
s16 m_pop();
// Removes the monster and every reference to it, with the objects it carries.
void delete_monster_idx(int i);
// Removes the monster on the grid, for grids strictly inside the level.
void delete_monster_at(int y, int x);
// Moves the record of slot i1 into the free slot i2 and re-points everything that named i1.
void move_monster_record(int i1, int i2);
// Deletes at least size monsters (at most as many as live), then packs the list.
void compact_m_list(int size);
// Removes every monster; carried objects are left to the object list's own clearing.
void clear_m_list();

// The level change keeps the list in `kept` (max_m_idx records): the copy takes over the private race and
// byte blocks, so the clearing that follows frees none of them. Whatever `kept` held before is released.
void keep_monsters_for_next_level(monster_type* kept);
// Re-creates a kept monster at (y, x) in a new slot, moving its private blocks with it; the slot, or 0
// when the list is full (the kept record then keeps its blocks).
s16 bring_kept_monster(monster_type* kept_record, int y, int x);
// Releases the private blocks still held by a kept list and clears it.
void release_kept_monsters(monster_type* kept);
