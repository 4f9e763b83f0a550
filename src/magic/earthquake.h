// Earthquakes and destruction of the level around a grid.
#pragma once

// Stand-in until earthquakes are built: the ground holds.
void earthquake(int cy, int cx, int r);
