// The player's melee attack on the monster standing on a grid.
#pragma once

// Strikes with every blow the player has; max_blows < 0 means all, else at most that many per weapon.
void melee_attack_grid(int y, int x, int max_blows);
// The target's fire and electric auras burn the player back after a hit.
void touch_monster_auras(int m_idx);
