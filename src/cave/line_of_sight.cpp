// Line of sight: an integer walk from one grid towards the other, with knight moves taken as open when
// the grid beside the start in the long direction is.
#include "cave/line_of_sight.h"

#include <cstdlib>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "gamedata/cave_info.h"

namespace {

// The feature itself decides, not what it shows; a grid off the level blocks (callers may walk
// towards an off-level target, and nothing there may be read).
bool blocks_sight(int y, int x) {
    if (!in_bounds(y, x)) return true;
    return (f_info[cave_grid[y][x].feat].flags1 & FF1_NO_VISION) != 0;
}

bool straight_clear(int y1, int x1, int y2, int x2) {
    int sy = (y2 > y1) - (y2 < y1), sx = (x2 > x1) - (x2 < x1);
    for (int y = y1 + sy, x = x1 + sx; y != y2 || x != x2; y += sy, x += sx)
        if (blocks_sight(y, x)) return false;
    return true;
}

// The walk along the long axis (a); the short axis (b) steps when the error passes f2. Each axis is
// given as a pointer into (ty, tx), so one walk serves both orientations.
bool diagonal_clear(int y1, int x1, int y2, int x2, bool mostly_horizontal) {
    int dy = y2 - y1, dx = x2 - x1;
    int ay = std::abs(dy), ax = std::abs(dx);
    int sy = dy < 0 ? -1 : 1, sx = dx < 0 ? -1 : 1;
    int f2 = ax * ay, f1 = 2 * f2;
    int across = mostly_horizontal ? ay : ax;
    int ty, tx;
    int* a = mostly_horizontal ? &tx : &ty;
    int* b = mostly_horizontal ? &ty : &tx;
    int sa = mostly_horizontal ? sx : sy, sb = mostly_horizontal ? sy : sx;
    int a_end = mostly_horizontal ? x2 : y2;
    int q = across * across, m = 2 * across * across;
    ty = y1;
    tx = x1;
    *a += sa;
    if (q == f2) {
        *b += sb;
        q -= f1;
    }
    while (*a != a_end) {
        if (blocks_sight(ty, tx)) return false;
        q += m;
        if (q < f2) {
            *a += sa;
        } else if (q > f2) {
            *b += sb;
            if (blocks_sight(ty, tx)) return false;
            q -= f1;
            *a += sa;
        } else {
            *b += sb;
            q -= f1;
            *a += sa;
        }
    }
    return true;
}

} // namespace

bool los(int y1, int x1, int y2, int x2) {
    int dy = y2 - y1, dx = x2 - x1;
    int ay = std::abs(dy), ax = std::abs(dx);
    if (ax < 2 && ay < 2) return true;
    if (dx == 0 || dy == 0) return straight_clear(y1, x1, y2, x2);
    int sy = dy < 0 ? -1 : 1, sx = dx < 0 ? -1 : 1;
    if (ax == 1 && ay == 2 && !blocks_sight(y1 + sy, x1)) return true;
    if (ay == 1 && ax == 2 && !blocks_sight(y1, x1 + sx)) return true;
    return diagonal_clear(y1, x1, y2, x2, ax >= ay);
}
