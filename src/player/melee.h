// The player's melee attacks.
#pragma once

// Attacks the monster at the grid; mode -1 for a normal attack.
void melee_attack_grid(int y, int x, int mode);
