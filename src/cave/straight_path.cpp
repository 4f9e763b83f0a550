// Straight lines between grids.
#include "cave/straight_path.h"

#include <algorithm>
#include <cstdlib>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/line_of_sight.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"

namespace {

// Projections travel at most this many steps.
const int projection_range = 18;
const int scatter_tries = 4999;

// Equal coordinates count as upward, which does no harm: the minor axis then has an amount of 0.
int step_towards(int from, int to, int amount) {
    return to < from ? from - amount : from + amount;
}

// What stops a projection on its way: anything that hides sight, is not floor, or is a monster trap.
bool stops_projection(int y, int x) {
    // Must come first, as the grid is read right after it.
    if (!in_bounds(y, x)) return true;
    int feat = cave_grid[y][x].feat;
    u32 flags = f_info[feat].flags1;
    return (flags & FF1_NO_VISION) || !(flags & FF1_FLOOR) || feat == FEAT_MON_TRAP;
}

} // namespace

void path_next_grid(int* y, int* x, int y1, int x1, int y2, int x2) {
    int ay = std::abs(y2 - y1), ax = std::abs(x2 - x1);
    if (!ay && !ax) return;
    // The steps already taken are read off the current position, so the caller has to pass back
    // the unchanged result. From (0, 0) to y 2, x 5 the five steps give y 0, 1, 1, 2, 2.
    int k = std::max(std::abs(*y - y1), std::abs(*x - x1)) + 1;
    if (ax < ay) {
        *y = step_towards(y1, y2, k);
        *x = step_towards(x1, x2, (k * ax + (ay - 1) / 2) / ay);
    } else {
        *x = step_towards(x1, x2, k);
        *y = step_towards(y1, y2, (k * ay + (ax - 1) / 2) / ax);
    }
}

bool projectable(int y1, int x1, int y2, int x2) {
    int y = y1, x = x1;
    for (int step = 0; step <= projection_range; step++) {
        // The target is tested before the obstacles, so a wall there still counts as reached. The
        // start grid is exempt through step 0.
        if (y == y2 && x == x2) return true;
        if (step && stops_projection(y, x)) return false;
        path_next_grid(&y, &x, y1, x1, y2, x2);
    }
    return false;
}

// With d of 0 only the point itself can be drawn.
void scatter(int* y, int* x, int y0, int x0, int d, int) {
    for (int tries = 0; tries < scatter_tries; tries++) {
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
