// Earthquakes and destruction of the level around a grid.
#pragma once

// Stand-in until earthquakes are built: the ground holds.
void earthquake(int cy, int cx, int r);
// Stand-in until destruction is built: the area stands.
void destroy_area(int y1, int x1, int r, bool unused, bool bypass);
