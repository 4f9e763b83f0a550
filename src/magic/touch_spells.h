// Spells that touch the grids around the player, and the stone wall around a grid.
#pragma once

// Radius-1 projections centred on the player; each returns whether the player noticed anything.
bool door_creation();
bool trap_creation();
bool glyph_creation();
bool destroy_doors_touch();
bool destroy_traps_touch();
bool sleep_monsters_touch();

// Walls around (y, x); a centre that was neither wall nor permanent is floor again afterwards.
bool wall_stone(int y, int x);
