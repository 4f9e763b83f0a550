// Putting traps on grids.
#include "cave/trap_place.h"

// Traps are not placed yet: the grid stays without one.
void place_trap(int, int) {}

// Stand-in until chest traps are placed: the chest keeps its kind's state.
void place_chest_trap(object_type*) {}
