// The player's view and the light on the level.
#pragma once

// Forgets the grids in view, and the grids monsters light.
void forget_view();
void forget_monster_light();
