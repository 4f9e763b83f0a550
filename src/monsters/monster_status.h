// A monster's side: enemy, neutral or friend of the player.
#pragma once

struct monster_type;

// -1 for enemies and the neutral ones leaning to them, 0 neutral, 1 neutral leaning to the player and
// friends.
int is_friend(const monster_type* m);
// Turns a friend against the player (a companion refuses); true when it changed.
bool change_side(monster_type* m);
// Breeds a copy of the monster next to it; true when one was made.
bool breed_monster(int m_idx, bool as_pet, bool clone);
// Teleports the monster up to dis grids away.
void teleport_away(int m_idx, int dis);
// Another race for the monster on the grid; the new monster's index, 0 when unchanged.
int polymorph_monster_at(int y, int x);
