// Sides: whom monsters fight, side changes, companions, and possession of corpses.
#pragma once

#include "monsters/monster_type.h"

// -1 hostile, 0 neutral, 1 friendly (any other status 0).
int is_friend(const monster_type* m);
bool is_enemy(const monster_type* m1, const monster_type* m2);
// Turns the monster against its side; false when it refuses (companions).
bool change_side(monster_type* m);
bool can_create_companion();
// The Lore skill's command: a targeted pet becomes a companion.
void make_pet_companion();
// The monster's soul enters the corpse; false (nothing changed) when the corpse names no race.
bool incarnate_monster(int m_idx, int o_idx);
// The possessing soul leaves its dying body and the monster is its own race again.
void deincarnate_monster(int m_idx);
