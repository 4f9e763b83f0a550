// Earthquakes and destruction of the level around a grid.
#pragma once

// Stand-in until earthquakes are built: the ground holds.
void earthquake(int cy, int cx, int r);
// Darkens the room around the grid: its grids are forgotten and unlit.
void unlite_room(int y1, int x1);
// Darkens the player's surroundings (a weak darkness ball of radius rad and damage dam); always true.
bool unlite_area(int dam, int rad);
