// Projection paths. A straight path is an integer line walk counting diagonal steps as one and a
// half; a mana path follows neighbouring grids of the same mana.
#include "magic/projection_path.h"

#include <algorithm>
#include <cstdlib>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"

namespace {

// Lists the grids a projection crosses, each packed with its row in the high byte and its column
// in the low byte, so both must fit in 8 bits. project_path checks the ends, caps the range and
// picks one of two walkers: straight_path steps along an integer line, while mana_path asks
// mana_path_step for each next direction. Both store a grid before testing whether it stops them,
// so the wall or monster that ends a path is its last entry. Only a mana path can involve chance,
// at a junction.
u16 grid_code(int y, int x) {
    return static_cast<u16>(y * 256 + x);
}

// A monster trap stops the path whatever its feature flags say.
bool stops_path(const cave_type* c) {
    u32 flags = f_info[c->feat].flags1;
    return (flags & FF1_NO_VISION) || !(flags & FF1_FLOOR) || c->feat == FEAT_MON_TRAP;
}

// The longer axis advances every step, and frac decides when the shorter one follows, without
// fractions. From (0,0) to (2,5), half is 10, frac starts at 4 and gains 8 a step; at 12 the row
// moves and 20 is taken off. The path is (0,1), (1,2), (1,3), (1,4), (2,5).
int straight_path(u16* path, int range, int y1, int x1, int y2, int x2, u32 flg) {
    int ay = std::abs(y2 - y1), ax = std::abs(x2 - x1);
    int sy = y2 < y1 ? -1 : 1, sx = x2 < x1 ? -1 : 1;
    int half = ay * ax, full = 2 * half;
    bool vertical = ay > ax, diagonal = ay == ax;
    int minor = vertical ? ax : ay;
    int frac = minor * minor, m = 2 * minor * minor;
    int y = y1, x = x1, n = 0, k = 0;
    while (n < PATH_MAX_GRIDS) {
        int ny = y, nx = x;
        if (diagonal) {
            ny += sy;
            nx += sx;
        } else if (vertical) {
            ny += sy;
        } else {
            nx += sx;
        }
        // The level need not have a permanent frame: the path ends at its edge.
        if (!in_bounds(ny, nx)) break;
        y = ny;
        x = nx;
        path[n++] = grid_code(y, x);
        if (diagonal) k = n;
        // k counts the diagonal steps, each adding half a grid. With range 18 a pure diagonal ends
        // after 12 grids, as 12 + 6 = 18. The test follows the write, so even a range of 0 yields
        // one grid.
        if (n + k / 2 >= range) break;
        if (!(flg & PROJECT_THRU) && y == y2 && x == x2) break;
        const cave_type* c = &cave_grid[y][x];
        if (!(flg & PROJECT_WALL) && stops_path(c)) break;
        if ((flg & PROJECT_STOP) && c->m_idx > 0) break;
        // On a purely horizontal or vertical line m and half are both 0, and without this test
        // frac >= half would hold at once and push the path sideways.
        if (!diagonal && m) {
            frac += m;
            if (frac >= half) {
                // The side step only moves the running position; the grid is stored with the next
                // main step, whose bounds test covers both moves.
                if (vertical)
                    x += sx;
                else
                    y += sy;
                frac -= full;
                k++;
            }
        }
    }
    return n;
}

// Follows the mana value of the start grid. The target only matters when it is adjacent: otherwise
// pref is 5 and favours no direction.
int mana_path(u16* path, int range, int y1, int x1, int y2, int x2, u32 flg) {
    int mana = cave_grid[y1][x1].mana;
    int pref = grid_direction(y2, x2, y1, x1);
    int d = mana_path_step(y1, x1, y1, x1, pref, mana);
    int y = y1, x = x1, oy = y1, ox = x1, n = 0;
    while (d != 5 && n < PATH_MAX_GRIDS) {
        int ny = y + ddy[d], nx = x + ddx[d];
        if (!in_bounds(ny, nx)) break;
        oy = y;
        ox = x;
        y = ny;
        x = nx;
        path[n++] = grid_code(y, x);
        // A mana path may run ten grids beyond the range, and all its steps count as one because
        // they are never diagonal.
        if (n >= range + 10) break;
        const cave_type* c = &cave_grid[y][x];
        if (stops_path(c)) break;
        if ((flg & PROJECT_STOP) && c->m_idx > 0) break;
        d = mana_path_step(y, x, oy, ox, pref, mana);
    }
    return n;
}

} // namespace

int project_path(u16* path, int range, int y1, int x1, int y2, int x2, u32 flg) {
    // Equal ends would look like a diagonal to straight_path, which would then walk off down and
    // right.
    if (y1 == y2 && x1 == x2) return 0;
    if (!in_bounds(y1, x1)) return 0;
    // Callers provide room for PATH_MAX_GRIDS entries, so no larger range is of use.
    range = std::min(range, PATH_MAX_GRIDS);
    return (flg & PROJECT_MANA_PATH) ? mana_path(path, range, y1, x1, y2, x2, flg)
                                     : straight_path(path, range, y1, x1, y2, x2, flg);
}

int grid_direction(int y, int x, int oy, int ox) {
    int dy = y - oy, dx = x - ox;
    if (std::abs(dy) > 1 || std::abs(dx) > 1 || (!dy && !dx)) return 5;
    static const int dirs[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    // A step up and right has dy = -1 and dx = 1 and reads dirs[0][2], which is 9.
    return dirs[dy + 1][dx + 1];
}

int opposite_direction(int d) {
    switch (d) {
    case 4:
        return 6;
    case 6:
        return 4;
    case 2:
        return 8;
    case 8:
        return 2;
    case 7:
        return 3;
    case 9:
        return 1;
    case 1:
        return 9;
    case 3:
        return 7;
    default:
        return 5;
    }
}

int mana_path_step(int y, int x, int oy, int ox, int pref, int mana) {
    int candidates[4], count = 0;
    for (int d : {8, 2, 4, 6}) {
        int ny = y + ddy[d], nx = x + ddx[d];
        // Grids off the level are never candidates (the level need not have a frame).
        if (in_bounds(ny, nx) && cave_grid[ny][nx].mana == mana) candidates[count++] = d;
    }
    // Two ways make a corridor: take the one that does not lead back. On the start grid there is
    // no way back, so the first in the order 8, 2, 4, 6 is taken.
    if (count == 2) {
        int back = opposite_direction(grid_direction(y, x, oy, ox));
        if (candidates[0] != back) return candidates[0];
        return candidates[1] != back ? candidates[1] : 5;
    }
    for (int i = 0; i < count; i++) {
        int d = candidates[i];
        // The way back is replaced by straight on, which was never tested; hence the second look
        // at bounds and mana before pref is accepted.
        if (y + ddy[d] == oy && x + ddx[d] == ox) candidates[i] = opposite_direction(d);
        int c = candidates[i];
        int ny = y + ddy[c], nx = x + ddx[c];
        if (c == pref && in_bounds(ny, nx) && cave_grid[ny][nx].mana == mana) return c;
    }
    if (count < 3) return 5;
    int travelled = grid_direction(y, x, oy, ox), pick = 5;
    // Redraws until the path turns. Arriving eastward with ways 8, 4 and 6, the 4 has become 6,
    // the direction travelled, so only 8 is accepted. The limit of 200 bounds the loop, and the
    // last draw then stands.
    for (int i = 0; i < 200; i++) {
        pick = candidates[rand_div_int(count)];
        if (pick != 5 && pick != travelled) break;
    }
    return pick;
}
