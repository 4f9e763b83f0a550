// A random grid near another, in its line of sight.
#include "cave/scatter.h"

#include "cave/cave_grid.h"
#include "cave/grid_tests.h"
#include "cave/line_of_sight.h"
#include "foundation/random.h"

// Draws from the square around the point and rejects misfits until one grid passes; for d of 1 or
// less the square itself is the only distance limit.
void scatter(int* y, int* x, int y0, int x0, int d) {
    for (int tries = 0; tries < 4999; tries++) {
        int ny = y0 + rand_div_int(2 * d + 1) - d;
        int nx = x0 + rand_div_int(2 * d + 1) - d;
        if (!in_bounds_inner(ny, nx)) continue;
        if (d > 1 && distance(y0, x0, ny, nx) > d) continue;
        if (!los(y0, x0, ny, nx)) continue;
        *y = ny;
        *x = nx;
        return;
    }
}
