// Putting traps on grids.
#pragma once

// Puts a random trap fit for the depth on the grid.
void place_trap(int y, int x);

struct object_type;
// A newly made chest gets a random chest trap.
void place_chest_trap(object_type* chest);
