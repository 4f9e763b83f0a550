// Monsters that breed, teleport away or change race.
#pragma once

#include "magic/teleport.h"

// Breeds a copy of the monster next to it; true when one was made.
bool breed_monster(int m_idx, bool as_pet, bool clone);
// The race a monster of race r_idx polymorphs into: a random non-unique race near its depth, or r_idx
// itself for a unique or when none could be drawn.
int poly_r_idx(int r_idx);
// Another race for the monster on the grid, with the old one's side; the new monster's index, 0 when
// nothing changed.
int polymorph_monster_at(int y, int x);
