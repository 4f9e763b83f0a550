// Putting traps on grids.
#pragma once

// Puts a random trap fit for the depth on the grid.
void place_trap(int y, int x);
