// Small questions asked of grids everywhere: distance, whether a grid may be rewritten, how it maps.
#pragma once

#include "cave/cave_grid.h"

// The larger difference plus half the smaller: the distance of every radius, range and light test.
int distance(int y1, int x1, int y2, int x2);

// False on permanent features and on grids whose pile holds an artifact of any kind.
bool grid_is_destructible(int y, int x);

// Whether the shown feature counts as a wall when the area is mapped.
bool grid_is_wall_like(const cave_type* c_ptr);

// The player stands on a grid not currently seen.
bool no_lite();
