// Earthquakes and destruction of the level around a grid.
#pragma once

// Stand-in until earthquakes are built: the ground holds.
void earthquake(int cy, int cx, int r);
// Darkens the room around the grid: its grids are forgotten and unlit.
void unlite_room(int y1, int x1);
// Lights the room holding the point.
void lite_room(int y1, int x1);
// Turns the area of radius r around the point into random rock or floor, removing monsters and objects.
void destroy_area(int y1, int x1, int r, bool full, bool bypass);
// Darkens the player's surroundings (a weak darkness ball of radius rad and damage dam); always true.
bool unlite_area(int dam, int rad);
