// What some deaths leave beyond the carried objects and the corpse: the deaths known by the race's name,
// the chosen drops, the great wyrm's revenge and the death explosion.
#pragma once

struct monster_type;
struct object_type;

// The name-based deaths and chosen drops of the dying monster, standing at (y, x).
void special_death(int m_idx, int y, int x);
// The first EXPLODE blow of the dying monster bursts over its grid (y, x).
void death_explosion(int m_idx, int y, int x);
// Marks the object as dropped by the monster: its race, ego, dungeon and level.
void mark_monster_origin(object_type* o, const monster_type* m);
