// Fractal height maps and the cave carver: the fractal cave room and the cavern underlay.
#include <algorithm>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/level_fill.h"
#include "cave/level_state.h"
#include "cave/rooms.h"
#include "foundation/random.h"

// Builds irregular caves in two steps over the same box: heights are written into the feature
// bytes at ever finer spacing, then a flood from the middle turns low ground into floor and the
// rest into wall or filler. The room builder and the cavern each draw new parameters and repeat
// both steps until the carver reports enough floor or the tries run out. Both steps need the same
// centre, sizes and cutoff and must run back to back, because in between the feature bytes hold
// heights.
#define HEIGHT_UNSET 255

namespace {

// Sizes held to 4..254 and made even, as both the map and the carver use them.
void even_sizes(int* xsize, int* ysize) {
    *xsize = std::clamp(*xsize, 4, 254) / 2 * 2;
    *ysize = std::clamp(*ysize, 4, 254) / 2 * 2;
}

// Box coordinates run from 0 to xsize and ysize inclusive, i across and j down, so the box covers
// one more column and row than its sizes say. Parts off the level read as height 0 and ignore
// writes.
struct height_area {
    int top, left, xsize, ysize, cutoff;
    bool on_level(int i, int j) const { return in_bounds(top + j, left + i); }
    bool edge(int i, int j) const { return i == 0 || j == 0 || i == xsize || j == ysize; }
    int get(int i, int j) const { return on_level(i, j) ? cave_grid[top + j][left + i].feat : 0; }
    // A set height is never overwritten; the edge always stays above the cutoff.
    void store(int i, int j, int value) const {
        if (!on_level(i, j)) return;
        cave_type* c_ptr = &cave_grid[top + j][left + i];
        if (c_ptr->feat != HEIGHT_UNSET) return;
        // Averages plus jitter can fall below zero, and the mask wraps them to the top: -3 becomes
        // 253, which is high ground. The edge test follows the mask so that it judges the value
        // really stored.
        value &= 255;
        if (edge(i, j) && value <= cutoff) value = cutoff + 1;
        c_ptr->feat = static_cast<byte>(value);
    }
    bool unset(int i, int j) const {
        return on_level(i, j) && cave_grid[top + j][left + i].feat == HEIGHT_UNSET;
    }
};

} // namespace

// The heights live in the feature bytes only while the area is built: nothing reads the features as such
// until the carver has turned every grid of the area into a real feature again.
void fractal_heightmap(int y0, int x0, int xsize, int ysize, int grd, int roug, int cutoff) {
    even_sizes(&xsize, &ysize);
    int maxsize = std::max(xsize, ysize);
    height_area a{y0 - ysize / 2, x0 - xsize / 2, xsize, ysize, cutoff};
    for (int j = 0; j <= ysize; j++)
        for (int i = 0; i <= xsize; i++)
            if (a.on_level(i, j)) {
                cave_grid[a.top + j][a.left + i].feat = HEIGHT_UNSET;
                // The carver uses CAVE_ICKY as its visited mark; a bit left set here would stop
                // its flood at this grid.
                cave_grid[a.top + j][a.left + i].info &= ~CAVE_ICKY;
            }
    a.store(0, 0, maxsize);
    a.store(xsize, 0, maxsize);
    a.store(0, ysize, maxsize);
    a.store(xsize, ysize, maxsize);
    // The centre is fixed at 0, below any cutoff used here, because the carver's flood starts
    // there. Being set first, it survives the later passes.
    a.store(xsize / 2, ysize / 2, 0);
    // Steps are kept in 256ths of a grid so that halving an odd size loses nothing: 50 gives 25,
    // then 12.5 (3200), then 6.25 (1600). Division by 256 finds the grid.
    int xhstep = xsize * 256, yhstep = ysize * 256;
    const int xx = xsize * 256, yy = ysize * 256;
    while (xhstep / 256 > 1 || yhstep / 256 > 1) {
        int xstep = xhstep, ystep = yhstep;
        xhstep /= 2;
        yhstep /= 2;
        int xs = xstep / 256, xh = xhstep / 256, ys = ystep / 256, yh = yhstep / 256;
        // While the half step is wider than grd, heights are drawn freely from 1 to maxsize; below
        // that they follow their neighbours. A larger grd therefore leaves more of the map to
        // averaging.
        bool random_here = xh > grd;
        // Midpoints between left and right neighbours come first. With xs 8, xh 4, roug 16 and
        // neighbours 10 and 20, the mean 15 gets a jitter of -3 to 4, giving 12 to 18 or 19.
        for (int i = xhstep; i <= xx - xhstep; i += xstep)
            for (int j = 0; j <= yy; j += ystep) {
                if (!a.unset(i / 256, j / 256)) continue;
                int v = random_here
                            ? 1 + rand_div_int(maxsize)
                            : (a.get((i - xhstep) / 256, j / 256) + a.get((i + xhstep) / 256, j / 256)) / 2 +
                                  ((1 + rand_div_int(xs) - xh) * roug) / 16;
                a.store(i / 256, j / 256, v);
            }
        for (int j = yhstep; j <= yy - yhstep; j += ystep)
            for (int i = 0; i <= xx; i += xstep) {
                if (!a.unset(i / 256, j / 256)) continue;
                int v = random_here
                            ? 1 + rand_div_int(maxsize)
                            : (a.get(i / 256, (j - yhstep) / 256) + a.get(i / 256, (j + yhstep) / 256)) / 2 +
                                  ((1 + rand_div_int(ys) - yh) * roug) / 16;
                a.store(i / 256, j / 256, v);
            }
        // Centres of the cells come last, averaged from the four corners that earlier rounds have
        // set.
        for (int i = xhstep; i <= xx - xhstep; i += xstep)
            for (int j = yhstep; j <= yy - yhstep; j += ystep) {
                if (!a.unset(i / 256, j / 256)) continue;
                int v;
                if (random_here) {
                    v = 1 + rand_div_int(maxsize);
                } else {
                    int il = (i - xhstep) / 256, ir = (i + xhstep) / 256;
                    int jt = (j - yhstep) / 256, jb = (j + yhstep) / 256;
                    int mean = (a.get(il, jt) + a.get(ir, jt) + a.get(il, jb) + a.get(ir, jb)) / 4;
                    // The division by 256 comes before the multiplication by roug, so an offset
                    // under 12 vanishes (11 * 22 = 242 gives 0, 12 * 22 = 264 gives 1). At fine
                    // steps the centre is the plain mean.
                    v = mean + (((1 + rand_div_int(xs) - xh) * 22) / 256) * roug;
                }
                a.store(i / 256, j / 256, v);
            }
    }
}

bool carve_fractal_cave(int y0, int x0, int xsize, int ysize, int cutoff, bool light, bool room) {
    even_sizes(&xsize, &ysize);
    int top = y0 - ysize / 2, left = x0 - xsize / 2, bottom = top + ysize, right = left + xsize;
    auto inside_area = [&](int y, int x) { return y >= top && y <= bottom && x >= left && x <= right; };
    auto on_edge = [&](int y, int x) { return y == top || y == bottom || x == left || x == right; };
    // The flood keeps its own stack: a full-level cavern reaches over 10,000 grids.
    std::vector<std::pair<int, int>> stack{{y0, x0}};
    int floors = 0;
    while (!stack.empty()) {
        auto [y, x] = stack.back();
        stack.pop_back();
        if (!in_bounds(y, x) || !inside_area(y, x)) continue;
        cave_type* c_ptr = &cave_grid[y][x];
        if (c_ptr->info & CAVE_ICKY) continue;
        // Marking before the feature changes keeps the flood finite and makes sure a grid already
        // turned into floor or wall is not read again as a height.
        c_ptr->info |= CAVE_ICKY;
        if (on_edge(y, x)) continue;
        if (c_ptr->feat > cutoff) {
            cave_set_feat(y, x, feat_wall_outer);
            continue;
        }
        place_floor(y, x);
        floors++;
        for (int i = 0; i < 8; i++)
            stack.push_back({y + ddy_ddd[i], x + ddx_ddd[i]});
    }
    u16 glow = light ? CAVE_GLOW : 0, room_bit = room ? CAVE_ROOM : 0;
    for (int y = std::max(top, 0); y <= bottom && y < cur_hgt; y++)
        for (int x = std::max(left, 0); x <= right && x < cur_wid; x++) {
            cave_type* c_ptr = &cave_grid[y][x];
            bool visited = c_ptr->info & CAVE_ICKY;
            c_ptr->info &= ~CAVE_ICKY;
            // Under 10 floors the whole box goes back to filler, so no heights remain and the
            // caller can try again with a new map.
            if (floors < 10) {
                place_filler(y, x);
                c_ptr->info &= ~CAVE_ROOM;
                continue;
            }
            if (on_edge(y, x)) {
                if (visited) {
                    cave_set_feat(y, x, feat_wall_outer);
                    cave_info_add(y, x, glow | room_bit);
                } else {
                    place_filler(y, x);
                }
                continue;
            }
            // The visited bit must be tested too: an unvisited grid still holds a height, which
            // may happen to equal the number of the outer wall. Walls the flood met are kept for
            // rooms only; in a cavern they become filler.
            bool carved_wall = visited && c_ptr->feat == feat_wall_outer;
            bool carved_floor = visited && !carved_wall;
            if (carved_floor || (carved_wall && room)) {
                cave_info_add(y, x, glow | room_bit);
            } else {
                place_filler(y, x);
                c_ptr->info &= ~CAVE_ROOM;
            }
        }
    return floors >= 10;
}

void build_fractal_room(int by, int bx) {
    // Width is even from 8 to 50 and height from 8 to 36. The space asked for is one larger each
    // way because the box includes both edges.
    int width = 2 * rand_div_int(22) + 8, height = 2 * rand_div_int(15) + 8;
    int xval, yval;
    if (!alloc_room_space(width + 1, height + 1, false, by, bx, &xval, &yval)) return;
    bool light = room_is_lit_square();
    // "Until the carver succeeds" has no end when no map of this size floods; then the room stays filler.
    for (int i = 0; i < FRACTAL_CAVE_TRIES; i++) {
        int grd = (1 + rand_div_int(4)) ^ 2, roug = (1 + rand_div_int(8)) * (1 + rand_div_int(4));
        // The cutoff grows with the room: 4 to 42 at 50 by 36, but only 4 to 8 at 8 by 8. A higher
        // cutoff opens more floor.
        int cutoff = rand_div_int(width / 4) + rand_div_int(height / 4) + rand_div_int(width / 4) +
                     rand_div_int(height / 4) + 4;
        fractal_heightmap(yval, xval, width, height, grd, roug, cutoff);
        if (carve_fractal_cave(yval, xval, width, height, cutoff, light, true)) return;
    }
}

void carve_cavern() {
    bool light = room_is_lit_square();
    // Doubling the halved size keeps the box on the level: a width of 198 gives centre 98 and size
    // 196, columns 0 to 196.
    int y0 = (cur_hgt - 1) / 2, x0 = (cur_wid - 1) / 2;
    int ysize = 2 * y0, xsize = 2 * x0;
    for (int i = 0; i < FRACTAL_CAVE_TRIES; i++) {
        int grd = (5 + rand_div_int(4)) ^ 2, roug = (1 + rand_div_int(8)) * (1 + rand_div_int(4));
        int cutoff = xsize / 2;
        fractal_heightmap(y0, x0, xsize, ysize, grd, roug, cutoff);
        if (carve_fractal_cave(y0, x0, xsize, ysize, cutoff, light, false)) return;
    }
}
