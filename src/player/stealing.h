// Stealing from monsters: the list of what a monster carries and the theft.
#pragma once

#include "foundation/types.h"

struct monster_type;
struct object_type;

// At most this many of a monster's objects are listed.
#define MONSTER_INVEN_MAX 23

// The monster's carried objects (indexes into o_list) into list; false when it carries none.
bool monster_carried_list(int* list, int* count, int m_idx);
// Draws the monster's objects at the right of the map like the pack; their count.
int show_monster_inven(int m_idx, int* list);
// The size of the theft roll's range for the object from the monster.
int steal_roll_range(const object_type* o, const monster_type* m);
