// Stand-in until sight lines exist: the same draws, with every grid within distance 1 taken as in sight
// (which adjacent grids always are) and farther grids refused.
#include "cave/scatter.h"

#include "cave/cave_grid.h"
#include "cave/grid_tests.h"
#include "foundation/random.h"

void scatter(int* y, int* x, int y0, int x0, int d, int) {
    for (int i = 0; i < 4999; i++) {
        int ny = y0 + rand_div_int(2 * d + 1) - d, nx = x0 + rand_div_int(2 * d + 1) - d;
        if (!in_bounds_inner(ny, nx)) continue;
        if (d > 1 && distance(y0, x0, ny, nx) > d) continue;
        if (distance(y0, x0, ny, nx) > 1) continue;
        *y = ny;
        *x = nx;
        return;
    }
}
