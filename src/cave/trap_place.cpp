// Putting traps on grids.
#include "cave/trap_place.h"

// Traps are not placed yet: the grid stays without one.
void place_trap(int, int) {}
