// The player's view and the light on the level.
#pragma once

// Forgets the grids in view.
void forget_view();
// Computes what the player sees and what is lit.
void update_view();
// Recomputes the light that monsters carry.
void update_monster_light();
// Forgets the grids monsters light.
void forget_monster_light();
// TRUE when (y2, x2) is in line of sight of (y1, x1).
bool los(int y1, int x1, int y2, int x2);
