// Kind 11, the random vault: seven generated designs, their maze and castle carvers, and the
// treasure that stocks them.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/grid_tests.h"
#include "cave/level_fill.h"
#include "cave/level_state.h"
#include "cave/rooms.h"
#include "cave/trap_place.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "monsters/monster_place.h"
#include "objects/object_make.h"
#include "objects/object_type.h"

// Deepest nesting of the castle's rooms; every step shrinks the rectangle, so this is only a way out.
#define CASTLE_DEPTH_MAX 64

namespace {

// Builds a random vault by reserving space, drawing one design into it and stocking the result.
// build_random_vault draws the size and the design number, and build_vault_design turns these into
// a vault_area, a centre with full and halved sizes, for the chosen function. Designs write
// straight into cave_grid, some through the maze and castle carvers, and call fill_treasure last,
// because it stocks only floor and shallow liquid that is already in place. The treasure helpers
// raise the global monster and object levels for single calls and put them back to dun_level.
struct vault_area {
    int y0, x0, w, h, xh, yh;
};

// Grids outside the inner bounds are skipped silently, so the designs can loop over their whole
// rectangle without clipping it.
void set_room_grid(int y, int x, int feat, u16 bits) {
    if (!in_bounds_inner(y, x)) return;
    cave_set_feat(y, x, feat);
    cave_info_add(y, x, bits);
}

void floor_grid(int y, int x, u16 bits) {
    if (!in_bounds_inner(y, x)) return;
    place_floor(y, x);
    cave_info_add(y, x, bits);
}

void treasure_monster(int y, int x, int bonus) {
    // The raised level must not outlast the call, or later placements would use it too. It goes
    // back to dun_level, not to whatever value was there before.
    monster_level = static_cast<s16>(dun_level + bonus);
    place_monster(y, x, true, true);
    monster_level = dun_level;
}

void treasure_object(int y, int x, int bonus, bool good) {
    object_level = static_cast<s16>(dun_level + bonus);
    place_object(y, x, good, false, OBJ_FOUND_FLOOR);
    object_level = dun_level;
}

// Lower values are richer: below 0 a grid gets both a strong monster and a good object, while 10
// to 16 leaves it empty on purpose. From 50 up the tests are chained, so the shares are 20%
// monster, 40% trap, 20% object and 20% nothing.
void treasure_at(int y, int x, int v) {
    if (v < 0) {
        treasure_monster(y, x, 40);
        treasure_object(y, x, 20, true);
    } else if (v < 5) {
        treasure_monster(y, x, 20);
        treasure_object(y, x, 10, true);
    } else if (v < 10) {
        treasure_monster(y, x, 9);
    } else if (v < 17) {
    } else if (v < 23) {
        if (rand_div_int(100) < 25)
            treasure_object(y, x, 0, false);
        else
            place_trap(y, x);
    } else if (v < 30) {
        treasure_monster(y, x, 5);
        place_trap(y, x);
    } else if (v < 40) {
        if (rand_div_int(100) < 50) treasure_monster(y, x, 3);
        if (rand_div_int(100) < 50) treasure_object(y, x, 7, false);
    } else if (v < 50) {
        place_trap(y, x);
    } else if (rand_div_int(100) < 20) {
        treasure_monster(y, x, 0);
    } else if (rand_div_int(100) < 50) {
        place_trap(y, x);
    } else if (rand_div_int(100) < 50) {
        treasure_object(y, x, 0, false);
    }
}

// Cuts the area into bubbles around ten random centres, with walls where two centres are about
// equally near.
void bubble_vault(const vault_area& a) {
    int top = a.y0 - a.yh, left = a.x0 - a.xh;
    int cy[10], cx[10];
    cy[0] = 2 + rand_div_int(a.h - 3);
    cx[0] = 2 + rand_div_int(a.w - 3);
    for (int i = 1; i < 10; i++) {
        bool placed = false;
        for (int t = 0; t < 2000 && !placed; t++) {
            cy[i] = 2 + rand_div_int(a.h - 3);
            cx[i] = 2 + rand_div_int(a.w - 3);
            placed = true;
            // A centre may share neither its row nor its column with an earlier one, so ten
            // different rows and ten different columns are needed. Nothing has been drawn yet, so
            // giving up here leaves the grid untouched.
            for (int k = 0; k < i; k++)
                if (cy[k] == cy[i] || cx[k] == cx[i]) placed = false;
        }
        // The design is abandoned when no more centres can be found.
        if (!placed) return;
    }
    const u16 bits = CAVE_ICKY | CAVE_ROOM;
    place_rect_outline(top, left, top + a.h - 1, left + a.w - 1, feat_wall_outer, bits);
    for (int y = top + 1; y < top + a.h - 1; y++)
        for (int x = left + 1; x < left + a.w - 1; x++) {
            // d1 and d2 end up as the distances to the nearest and the second nearest centre.
            int d1 = 1000, d2 = 1000;
            for (int k = 0; k < 10; k++) {
                int d = distance(top + cy[k], left + cx[k], y, x);
                if (d < d1) {
                    d2 = d1;
                    d1 = d;
                } else if (d < d2) {
                    d2 = d;
                }
            }
            if (!in_bounds_inner(y, x)) continue;
            // Distances 5 and 7 make a wall, 5 and 8 make floor. Grids closer than 3 to a centre
            // stay open, even when another centre is just as near.
            if (d2 - d1 <= 2 && d1 >= 3)
                place_filler(y, x);
            else
                place_floor(y, x);
            cave_info_add(y, x, bits);
        }
    // add_wall_door takes x before y, the reverse of the grid helpers around it.
    for (int i = 0; i < 500; i++)
        add_wall_door(left + 1 + rand_div_int(a.w - 2), top + 1 + rand_div_int(a.h - 2));
    fill_treasure(left + 1, left + a.w - 2, top + 1, top + a.h - 2, 1 + rand_div_int(5));
}

void room_vault(const vault_area& a) {
    int top = a.y0 - a.yh, left = a.x0 - a.xh;
    for (int y = top; y <= top + a.h; y++)
        for (int x = left; x <= left + a.w; x++)
            if (in_bounds_inner(y, x)) {
                cave_set_feat(y, x, FEAT_WALL_OUTER);
                // A clear CAVE_ICKY marks grids that no small room has claimed, and the last sweep
                // relies on it to tell them from room walls.
                cave_grid[y][x].info &= ~CAVE_ICKY;
            }
    const u16 bits = CAVE_ICKY | CAVE_ROOM;
    for (int i = 0; i < 10; i++) {
        // Corners fall on even offsets from the left and top edges: with xh 11 they are 2, 4 and
        // so on up to 22. Two different corners are therefore at least two apart, which leaves
        // room for floor between the walls.
        int x1 = a.x0 - a.xh + 2 * rand_div_int(a.xh) + 2, x2 = a.x0 - a.xh + 2 * rand_div_int(a.xh) + 2;
        int y1 = a.y0 - a.yh + 2 * rand_div_int(a.yh) + 2, y2 = a.y0 - a.yh + 2 * rand_div_int(a.yh) + 2;
        // A flat rectangle is dropped and not drawn again, so fewer than ten rooms may appear.
        if (x1 == x2 || y1 == y2) continue;
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++) {
                if (!in_bounds_inner(y, x)) continue;
                bool edge = y == y1 || y == y2 || x == x1 || x == x2;
                // Walls are written over whatever is there, but inside only grids still holding
                // FEAT_WALL_OUTER become floor, so other features from earlier rooms are kept.
                if (edge)
                    set_room_grid(y, x, feat_wall_outer, bits);
                else if (cave_grid[y][x].feat == FEAT_WALL_OUTER)
                    floor_grid(y, x, bits);
            }
    }
    // The wall left between the small rooms (never part of one) becomes ordinary rock.
    for (int y = top; y <= top + a.h; y++)
        for (int x = left; x <= left + a.w; x++)
            if (in_bounds_inner(y, x) && cave_grid[y][x].feat == FEAT_WALL_OUTER &&
                !(cave_grid[y][x].info & CAVE_ICKY))
                place_filler(y, x);
    for (int i = 0; i < 500; i++)
        add_wall_door(left + 1 + rand_div_int(a.w - 1), top + 1 + rand_div_int(a.h - 1));
    fill_treasure(left + 1, left + a.w - 1, top + 1, top + a.h - 1, 6 + rand_div_int(5));
}

void cave_vault(const vault_area& a) {
    int xs = 2 * a.xh, ys = 2 * a.yh;
    bool carved = false;
    for (int i = 0; i < FRACTAL_CAVE_TRIES && !carved; i++) {
        int grd = rand_div_int(4) ^ 2, roug = (1 + rand_div_int(8)) * (1 + rand_div_int(4));
        // Four draws summed, so middling cutoffs come up more often than extreme ones. For w 23
        // and h 12 the result runs from 4 to 16.
        int cutoff =
            rand_div_int(a.w / 4) + rand_div_int(a.h / 4) + rand_div_int(a.w / 4) + rand_div_int(a.h / 4) + 4;
        fractal_heightmap(a.y0, a.x0, xs, ys, grd, roug, cutoff);
        carved = carve_fractal_cave(a.y0, a.x0, xs, ys, cutoff, false, true);
    }
    // After the last failed try nothing is stocked and CAVE_ICKY is not added.
    if (!carved) return;
    for (int y = a.y0 - a.yh; y <= a.y0 + a.yh; y++)
        for (int x = a.x0 - a.xh; x <= a.x0 + a.xh; x++)
            if (in_bounds(y, x)) cave_grid[y][x].info |= CAVE_ICKY;
    fill_treasure(a.x0 - a.xh + 1, a.x0 + a.xh - 1, a.y0 - a.yh + 1, a.y0 + a.yh - 1, 1 + rand_div_int(5));
}

// The area's border in `border`, its inside in `inside`, all with the bits.
void walled_area(const vault_area& a, int border, int inside, u16 bits) {
    for (int y = a.y0 - a.yh; y <= a.y0 + a.yh; y++)
        for (int x = a.x0 - a.xh; x <= a.x0 + a.xh; x++) {
            bool edge = y == a.y0 - a.yh || y == a.y0 + a.yh || x == a.x0 - a.xh || x == a.x0 + a.xh;
            set_room_grid(y, x, edge ? border : inside, bits);
        }
}

// The inside must be solid wall before maze_visit runs, since that only opens floor. The inner
// rectangle has an odd number of grids each way, which gives exactly xh by yh cells, so the random
// start node is a valid cell.
void maze_vault(const vault_area& a) {
    bool light = room_is_lit_square();
    u16 bits = static_cast<u16>(CAVE_ICKY | CAVE_ROOM | (light ? CAVE_GLOW : 0));
    walled_area(a, feat_wall_outer, feat_wall_inner, bits);
    maze_visit(a.y0 - a.yh + 1, a.x0 - a.xh + 1, a.y0 + a.yh - 1, a.x0 + a.xh - 1, rand_div_int(a.xh * a.yh),
               0);
    fill_treasure(a.x0 - a.xh + 1, a.x0 + a.xh - 1, a.y0 - a.yh + 1, a.y0 + a.yh - 1, 1 + rand_div_int(5));
}

void checker_vault(const vault_area& a) {
    walled_area(a, FEAT_PERM_INNER, FEAT_PERM_INNER, CAVE_ICKY | CAVE_ROOM);
    int y1 = a.y0 - a.yh + 1, x1 = a.x0 - a.xh + 1;
    maze_visit(y1, x1, a.y0 + a.yh - 1, a.x0 + a.xh - 1, rand_div_int(a.xh * a.yh), 0);
    // Maze cells lie at even offsets both ways, so their sum is even and they stay open. A link
    // between two cells has an odd sum and is closed with feat_wall_inner, while sides the maze
    // never opened stay FEAT_PERM_INNER.
    for (int y = y1; y <= a.y0 + a.yh - 1; y++)
        for (int x = x1; x <= a.x0 + a.xh - 1; x++)
            if (((y - y1) + (x - x1)) % 2 && grid_is_floor_xy(x, y)) cave_set_feat(y, x, feat_wall_inner);
    if (rand_div_int(2)) {
        // The same column is changed in the top and bottom borders, and it lies away from the
        // corners: with xh 11 it falls between x0 - 4 and x0 + 5.
        int x = a.x0 - a.xh + 1 + rand_div_int(a.xh - 1) + (a.xh - 1) / 2 + 1;
        set_room_grid(a.y0 - a.yh, x, feat_wall_outer, 0);
        set_room_grid(a.y0 + a.yh, x, feat_wall_outer, 0);
    } else {
        int y = a.y0 - a.yh + 1 + rand_div_int(a.yh - 1) + (a.yh - 1) / 2 + 1;
        set_room_grid(y, a.x0 - a.xh, feat_wall_outer, 0);
        set_room_grid(y, a.x0 + a.xh, feat_wall_outer, 0);
    }
    fill_treasure(x1, a.x0 + a.xh - 1, y1, a.y0 + a.yh - 1, 10);
}

void castle_vault(const vault_area& a) {
    // The castle carver mostly draws walls, so the whole area starts as floor.
    for (int y = a.y0 - a.yh; y <= a.y0 + a.yh; y++)
        for (int x = a.x0 - a.xh; x <= a.x0 + a.xh; x++)
            floor_grid(y, x, CAVE_ICKY | CAVE_ROOM);
    castle_room(a.x0 - a.xh + 1, a.y0 - a.yh + 1, a.x0 + a.xh - 1, a.y0 + a.yh - 1, 1 + rand_div_int(5));
    fill_treasure(a.x0 - a.xh + 1, a.x0 + a.xh - 1, a.y0 - a.yh + 1, a.y0 + a.yh - 1, 1 + rand_div_int(3));
}

void target_vault(const vault_area& a) {
    // The four random numbers shape the distance measure. They are drawn once and used for both
    // the disc and the inner ring, so the two curves match.
    int h1 = rand_div_int(32) - 15, h2 = 1 + rand_div_int(16), h3 = 1 + rand_div_int(32),
        h4 = rand_div_int(32) - 15;
    int r = std::min(a.w, a.h) / 2, y0 = a.y0, x0 = a.x0;
    for (int y = y0 - r; y <= y0 + r; y++)
        for (int x = x0 - r; x <= x0 + r; x++) {
            if (!in_bounds_inner(y, x)) continue;
            cave_type* c_ptr = &cave_grid[y][x];
            // Old CAVE_ROOM bits are cleared over the whole square before mark_connected_room
            // starts from the centre.
            c_ptr->info = static_cast<u16>((c_ptr->info & ~CAVE_ROOM) | CAVE_ICKY);
            bool edge = y == y0 - r || y == y0 + r || x == x0 - r || x == x0 + r;
            if (edge)
                cave_set_feat(y, x, feat_wall_outer);
            else if (distorted_distance(y0, x0, y, x, h1, h2, h3, h4) <= r - 1)
                place_floor(y, x);
            else
                cave_set_feat(y, x, FEAT_WALL_EXTRA);
        }
    mark_connected_room(x0, y0, 0, x0 - r, y0 - r, x0 + r, y0 + r);
    int g = r / 2;
    for (int y = y0 - g; y <= y0 + g; y++)
        for (int x = x0 - g; x <= x0 + g; x++)
            if (distorted_distance(y0, x0, y, x, h1, h2, h3, h4) == g)
                set_room_grid(y, x, feat_wall_inner, 0);
    for (int i = -g; i <= g; i++) {
        set_room_grid(y0, x0 + i, feat_wall_inner, 0);
        set_room_grid(y0 + i, x0, feat_wall_inner, 0);
    }
    for (int i = 0; i < 8; i++)
        set_room_grid(y0 + ddy_ddd[i], x0 + ddx_ddd[i], feat_wall_inner, 0);
    // The cross has just covered the centre, so it is opened again, enclosed by the eight wall
    // grids around it.
    place_floor(y0, x0);
    int s = (r - 2) / 4 + 1;
    for (int i = 0; i < 4; i++)
        for (int d : {s, g + s})
            add_wall_door(x0 + ddx_ddd[i] * d, y0 + ddy_ddd[i] * d);
    fill_treasure(x0 - r, x0 + r, y0 - r, y0 + r, 4 + rand_div_int(3));
}

// One cell on the walk's stack: the ways to try in order, and the index of the next one, which
// reaches 4 when the cell is finished.
struct maze_frame {
    int node;
    int order[4];
    int next;
};

} // namespace

// Stocks a rectangle more richly towards its middle and with rising difficulty. The arguments are
// both x values and then both y values, unlike maze_visit and castle_room, and each pair may come
// in either order.
void fill_treasure(int x1, int x2, int y1, int y2, int difficulty) {
    int size = std::abs(x2 - x1) + std::abs(y2 - y1);
    // A rectangle of one grid has no size to scale by.
    if (size < 1) size = 1;
    int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); y++)
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); x++) {
            if (!in_bounds_inner(y, x)) continue;
            int f = cave_grid[y][x].feat;
            if (!(f_info[f].flags1 & FF1_FLOOR) && f != FEAT_SHAL_WATER && f != FEAT_SHAL_LAVA) continue;
            // At difficulty 5 the centre gives -4 to 5, the richest cases. A grid whose distance
            // is a quarter of size gives 21 to 30, mostly traps with weaker monsters.
            int v = rand_div_int(10) + distance(cy, cx, y, x) * 100 / size + 1 - difficulty;
            // Breaks up the pattern with a plain object or a trap. Higher difficulty makes this
            // rarer: 35% of grids at 5, 20% at 10.
            if (1 + rand_div_int(100) - 3 * difficulty > 50) v = 20;
            treasure_at(y, x, v);
        }
}

// Depth first with its own stack (a large vault has hundreds of cells), drawing as the recursive walk.
void maze_visit(int y1, int x1, int y2, int x2, int node, int dir) {
    static const int dy[4] = {2, -2, 0, 0}, dx[4] = {0, 0, 2, -2};
    // Cells sit two grids apart with a wall grid between them, so m columns and n rows of cells
    // cover the rectangle. The caller must have filled it with wall beforehand.
    int m = (x2 - x1) / 2 + 1, n = (y2 - y1) / 2 + 1;
    if (m < 1 || n < 1) return;
    std::vector<bool> visited(static_cast<size_t>(m * n), false);
    auto enter = [&](int k, int& d) {
        visited[k] = true;
        place_floor(y1 + 2 * (k / m), x1 + 2 * (k % m));
        maze_frame f{k, {d, 1, 2, 3}, 0};
        // Two times in three the incoming way stays at the front, which makes long straight
        // corridors. Otherwise the order is shuffled afresh, and its first way is handed back
        // through d for the cells that follow.
        if (rand_div_int(3) != 0) {
            for (int p = 1; p < 4; p++)
                std::swap(f.order[p], f.order[1 + rand_div_int(3)]);
        } else {
            for (int p = 0; p < 4; p++)
                f.order[p] = p;
            for (int p = 0; p < 4; p++)
                std::swap(f.order[p], f.order[rand_div_int(4)]);
            d = f.order[0];
        }
        return f;
    };
    std::vector<std::pair<maze_frame, int>> stack; // the frame and the dir it passes on
    int d0 = dir;
    maze_frame first = enter(node % (m * n), d0);
    stack.push_back({first, d0});
    while (!stack.empty()) {
        // These are references into the vector, and the push_back below can invalidate them, so
        // everything needed from them is read before it.
        auto& [f, d] = stack.back();
        if (f.next == 4) {
            stack.pop_back();
            continue;
        }
        int way = f.order[f.next++];
        int row = f.node / m, col = f.node % m;
        int nr = row + dy[way] / 2, nc = col + dx[way] / 2;
        // Skipping visited cells keeps the maze free of loops, since a wall is opened only towards
        // a cell not yet reached.
        if (nr < 0 || nc < 0 || nr >= n || nc >= m || visited[nr * m + nc]) continue;
        // Opens the grid halfway to the neighbour: from row 1, column 2, way 2 opens x1 + 5,
        // between the cells at x1 + 4 and x1 + 6.
        place_floor(y1 + 2 * row + dy[way] / 2, x1 + 2 * col + dx[way] / 2);
        // A copy, so a new direction chosen in the neighbour does not change what this cell passes
        // to its later neighbours.
        int pass = d;
        maze_frame next = enter(nr * m + nc, pass);
        stack.push_back({next, pass});
    }
}

// Row y2 and column x2 are left as they are, so a rectangle one grid wide or high gets no wall at
// all.
static void castle_fill(int x1, int y1, int x2, int y2) {
    for (int y = y1; y < y2; y++)
        for (int x = x1; x < x2; x++)
            set_room_grid(y, x, feat_wall_inner, 0);
}

static void castle_room_at(int x1, int y1, int x2, int y2, int power, int depth);

// Draws a walled room one grid inside the rectangle, leaving a walkway around it, then recurses
// into its inside with more power. A rectangle too small for that is filled instead.
static void castle_inner(int x1, int y1, int x2, int y2, int power, int depth) {
    int width = x2 - x1, height = y2 - y1;
    if (width < 3 || height < 3) {
        castle_fill(x1, y1, x2, y2);
        return;
    }
    for (int y = y1 + 1; y <= y2 - 1; y++)
        for (int x = x1 + 1; x <= x2 - 1; x++)
            if (y == y1 + 1 || y == y2 - 1 || x == x1 + 1 || x == x2 - 1)
                set_room_grid(y, x, feat_wall_inner, 0);
    // Keeps the door off the ring's corners: at height 8 the ring spans y1 + 1 to y1 + 7 and the
    // door falls between y1 + 2 and y1 + 6.
    int door_y = y1 + 2 + rand_div_int(height - 3);
    floor_grid(door_y, rand_div_int(2) ? x2 - 1 : x1 + 1, 0);
    castle_room_at(x1 + 2, y1 + 2, x2 - 2, y2 - 2, power + 3, depth + 1);
}

// Corners are inclusive and width is their difference, so a single grid has width 0 and is still
// accepted. Only a negative size, or too deep a nesting, ends the branch here.
static void castle_room_at(int x1, int y1, int x2, int y2, int power, int depth) {
    int width = x2 - x1, height = y2 - y1;
    if (depth > CASTLE_DEPTH_MAX || width < 0 || height < 0) return;
    int choice;
    // Large areas at low power become a whole keep. Above power 9 a split and an inner room are
    // both possible at any size. In between, a side of 8 or more forces a split, and smaller areas
    // mostly become an inner room.
    if (power <= 2 && width >= 13 && height >= 13)
        choice = 1;
    else if (power > 9)
        choice = 2 + rand_div_int(3);
    else if (1 + rand_div_int(10) <= 2 || width >= 8 || height >= 8)
        choice = 2 + rand_div_int(2);
    else
        choice = 4;
    switch (choice) {
    case 1: {
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++)
                if (y == y1 || y == y2 || x == x1 || x == x2) set_room_grid(y, x, feat_wall_outer, 0);
        if (rand_div_int(2)) {
            int x = x1 + 1 + rand_div_int(width);
            floor_grid(y1, x, 0);
            floor_grid(y2, x, 0);
        } else {
            int y = y1 + 1 + rand_div_int(height);
            floor_grid(y, x1, 0);
            floor_grid(y, x2, 0);
        }
        // The cuts stay within about a third of each side and so cannot cross: at height 13, t1 is
        // 1 to 4 below y1 and t2 is 1 to 4 above y2. Around them go four outer parts and a central
        // room.
        int t1 = y1 + 1 + rand_div_int(height / 3), t2 = y2 - 1 - rand_div_int(height / 3);
        int t3 = x1 + 1 + rand_div_int(width / 3), t4 = x2 - 1 - rand_div_int(width / 3);
        castle_room_at(x1 + 1, y1 + 1, x2 - 1, t1, power + 1, depth + 1);
        castle_room_at(x1 + 1, t2, x2 - 1, y2, power + 1, depth + 1);
        castle_room_at(x1 + 1, t1 + 1, t3, t2 - 1, power + 3, depth + 1);
        castle_room_at(t4, t1 + 1, x2 - 1, t2 - 1, power + 3, depth + 1);
        castle_inner(t3, t1, t4, t2, power + 2, depth + 1);
        break;
    }
    case 2:
        if (width < 3) {
            castle_fill(x1, y1, x2, y2);
        } else {
            // At width 8 the cut falls between x1 + 2 and x1 + 7, so the right part still has at
            // least one column. Each split lowers power by 2, while keeps and inner rooms raise
            // it.
            int t = x1 + 2 + rand_div_int(width - 2);
            castle_room_at(x1, y1, t, y2, power - 2, depth + 1);
            castle_room_at(t + 1, y1, x2, y2, power - 2, depth + 1);
        }
        break;
    case 3:
        if (height < 3) {
            castle_fill(x1, y1, x2, y2);
        } else {
            int t = y1 + 2 + rand_div_int(height - 2);
            castle_room_at(x1, y1, x2, t, power - 2, depth + 1);
            castle_room_at(x1, t + 1, x2, y2, power - 2, depth + 1);
        }
        break;
    default:
        castle_inner(x1, y1, x2, y2, power, depth);
        break;
    }
}

void castle_room(int x1, int y1, int x2, int y2, int power) {
    castle_room_at(x1, y1, x2, y2, power, 0);
}

void build_random_vault(int by, int bx) {
    int w = 23 + rand_div_int(22), h = 12 + rand_div_int(11);
    int x0, y0;
    // One extra row and column are reserved because the designs can reach past w and h: a w of 24
    // has half 12, and 12 grids on either side of the centre make 25. Without space, the level's
    // rating and feeling stay unchanged.
    if (!alloc_room_space(w + 1, h + 1, false, by, bx, &x0, &y0)) return;
    level_rating = static_cast<s16>(level_rating + 10);
    int d = dun_level - 40;
    // Certain down to level 50 and less likely further down: at level 70, d is 30 and 399 of 901
    // rolls succeed. This is settled before the design is drawn, so it holds even if the design
    // builds nothing.
    if (dun_level <= 50 || 1 + rand_div_int(d * d + 1) < 400) special_feeling_flag = true;
    build_vault_design(1 + rand_div_int(8), y0, x0, w, h);
}

void build_vault_design(int design, int y0, int x0, int w, int h) {
    static const struct {
        const char* name;
        void (*build)(const vault_area&);
    } designs[7] = {{"Bubble Vault", bubble_vault},
                    {"Room Vault", room_vault},
                    {"Cave Vault", cave_vault},
                    {"Maze Vault", maze_vault},
                    {"Mini Checker Board Vault", checker_vault},
                    {"Castle Vault", castle_vault},
                    {"Target Vault", target_vault}};
    // Design 8 leaves the reserved space as it is.
    if (design < 1 || design > 7) return;
    if (cheat_room) msg_print(designs[design - 1].name);
    // The halves round down, so the designs that work outwards from the centre cover 23 columns
    // for a w of 23, but 25 for a w of 24.
    designs[design - 1].build(vault_area{y0, x0, w, h, w / 2, h / 2});
}
