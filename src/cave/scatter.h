// A random grid near a point, in line of sight of it.
#pragma once

// Up to 4,999 tries of a grid strictly inside within distance d of (y0, x0) and in its line of sight;
// (*y, *x) keep their values when none is found. The last argument is not used.
void scatter(int* y, int* x, int y0, int x0, int d, int mode);
