// Monsters that breed, teleport away or change race.
#pragma once

#include "magic/teleport.h"

// Breeds a copy of the monster next to it; true when one was made.
bool breed_monster(int m_idx, bool as_pet, bool clone);
// Another race for the monster on the grid; the new monster's index, 0 when unchanged.
int polymorph_monster_at(int y, int x);
