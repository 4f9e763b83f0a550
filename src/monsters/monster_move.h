// Where a monster wants to go: its goal, tactics and flight turned into an ordered list of directions;
// its target, and whether it notices an invisible player.
#pragma once

#include "monsters/monster_type.h"

// FALSE when the monster does not want to move; else the list (at least five digits) is filled.
bool choose_monster_move(int m_idx, int* list);
void find_monster_target(int m_idx);
bool player_invisible_to(const monster_type* m);
bool monster_will_flee(int m_idx);
bool find_safe_spot(int m_idx, int* dy, int* dx);
bool find_hiding_spot(int m_idx, int* dy, int* dx);
bool follow_sound_flow(int m_idx, int* dy, int* dx);
void find_corpse_target(const monster_type* m, int* y, int* x);
bool clear_walk_path(int y1, int x1, int y2, int x2);
// The five directions for a vector from the goal to the monster (dy, dx not both 0).
void monster_directions_for(int dy, int dx, int* list);
