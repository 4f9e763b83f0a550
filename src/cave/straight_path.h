// Straight lines between grids: the next step, whether a projection gets through, and a random grid
// in sight near a point.
#pragma once

// Moves (*y, *x) one step further along the straight line from (y1, x1) towards (y2, x2); the line is
// recomputed from its start each step, rounding the minor axis to the nearest grid.
void path_next_grid(int* y, int* x, int y1, int x1, int y2, int x2);

// Whether a projection from (y1, x1) reaches (y2, x2) within 18 steps; the end grid may be a wall.
bool projectable(int y1, int x1, int y2, int x2);

// A random grid strictly inside the level, within d of (y0, x0) and in its line of sight, written to
// (*y, *x); they keep their values when none is found. The last argument is not read.
void scatter(int* y, int* x, int y0, int x0, int d, int unused = 0);
