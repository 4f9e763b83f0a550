// A random grid near another, in its line of sight.
#pragma once

// Up to 4999 tries for a grid strictly inside the level within distance d of (y0, x0) and in its sight;
// (y, x) keep their values when every try fails.
void scatter(int* y, int* x, int y0, int x0, int d);
