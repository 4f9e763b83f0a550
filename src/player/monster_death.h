// A monster hurt and killed by the player: damage and fear, the death message, experience, piety, lore,
// and what the death leaves behind.
#pragma once

#include "foundation/types.h"

struct monster_type;
struct monster_race;

// Damages the monster; true when it died. fear tells whether it became (or stays) afraid. note replaces
// the death message ("%^s" then the note) for kills that are not blows.
bool monster_take_hit(int m_idx, int dam, bool* fear, const char* note);
// Everything a death leaves: carried objects, the corpse and the other consequences.
void monster_death(int m_idx);
// Leaves the monster's corpse or skeleton on its grid, when its race leaves one.
void place_corpse(const monster_type* m);
// The coin kind (0..17) a money monster drops by its name; 0 for every other race.
int get_coin_type(const monster_race* r);
