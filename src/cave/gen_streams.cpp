// Mineral veins, streams, lakes and rivers.
#include <cstdlib>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/grid_tests.h"
#include "cave/level_fill.h"
#include "cave/level_state.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"

// Redraws of one offset before the grid is skipped.
#define STREAM_OFFSET_TRIES 100
// Deepest recursion of a river: a full-size river needs about ten levels, branches a few more.
#define RIVER_DEPTH_MAX 24

// The start of a vein or stream, near the centre. On levels of fewer than 21 rows or 31 columns (a
// halved small level) the drawn start can lie outside; it is then held inside, so a grid around it can
// always be found.
static void stream_start(int* y, int* x) {
    *y = rand_div_int(21) + cur_hgt / 2 - 10;
    *x = rand_div_int(31) + cur_wid / 2 - 15;
    if (*y < 1) *y = 1;
    if (*y > cur_hgt - 2) *y = cur_hgt - 2;
    if (*x < 1) *x = 1;
    if (*x > cur_wid - 2) *x = cur_wid - 2;
}

static bool stream_inside(int y, int x) {
    return y > 0 && x > 0 && y < cur_hgt - 1 && x < cur_wid - 1;
}

// An offset grid around (y, x) within `spread` on both axes, redrawn until inside (strictly inside when
// strict); false after the redraws run out.
static bool stream_offset(int y, int x, int spread, bool strict, int* ty, int* tx) {
    for (int i = 0; i < STREAM_OFFSET_TRIES; i++) {
        *ty = y + rand_div_int(2 * spread + 1) - spread;
        *tx = x + rand_div_int(2 * spread + 1) - spread;
        if (strict ? stream_inside(*ty, *tx) : in_bounds(*ty, *tx)) return true;
    }
    return false;
}

void draw_vein(int feature, int chance) {
    const dungeon_info_type* d = &d_info[current_dungeon_idx];
    int y, x;
    stream_start(&y, &x);
    int dir = ddd[rand_div_int(8)];
    int dy = ddy[dir], dx = ddx[dir];
    for (int steps = 0;; steps++) {
        if (steps >= 5000) {
            if (cheat_room) msg_print("Warning! Could not place streamer!");
            return;
        }
        for (int i = 0; i < 5; i++) {
            int ty, tx;
            if (!stream_offset(y, x, 2, false, &ty, &tx)) continue;
            int f = cave_grid[ty][tx].feat;
            if (f != feat_wall_inner && f != feat_wall_outer && f != d->fill_type1 && f != d->fill_type2 &&
                f != d->fill_type3)
                continue;
            cave_grid[ty][tx].mimic = 0;
            int put = feature;
            if (chance > 0 && rand_div_int(chance) == 0) put = feature + 4;
            cave_set_feat(ty, tx, put < max_f_idx ? put : feature);
        }
        y += dy;
        x += dx;
        if (!stream_inside(y, x)) return;
    }
}

static void draw_lake(int y, int x, int feature) {
    int size = 6 + rand_div_int(10), m = size / 2;
    for (int i = 0; i < size; i++)
        for (int j = 0; j < size; j++) {
            bool in;
            if (i < m && j < m)
                in = i + j + 1 >= m;
            else if (i < m)
                in = j <= m + i;
            else if (j < m)
                in = m + j >= i;
            else
                in = i + j <= 3 * m - 1;
            int ty = y + i, tx = x + j;
            if (!in || !stream_inside(ty, tx)) continue;
            if (f_info[cave_grid[ty][tx].feat].flags1 & FF1_PERMANENT) continue;
            cave_grid[ty][tx].mimic = 0;
            cave_set_feat(ty, tx, feature);
        }
}

void draw_stream(int feature, bool kill_walls) {
    int d = 1 + rand_div_int(10);
    int y, x;
    stream_start(&y, &x);
    int dir = ddd[rand_div_int(8)];
    int dy = ddy[dir], dx = ddx[dir];
    if (d <= 2) {
        if (feature == FEAT_DEEP_WATER || feature == FEAT_DEEP_LAVA) draw_lake(y, x, feature);
        return;
    }
    // A stream leaves the inner area within a few hundred steps; the bound is only a way out.
    for (int steps = 0; steps < 5000; steps++) {
        for (int i = 0; i < 9; i++) {
            int ty, tx;
            if (!stream_offset(y, x, 1, true, &ty, &tx)) continue;
            cave_type* c_ptr = &cave_grid[ty][tx];
            u32 flags = f_info[c_ptr->feat].flags1;
            if (c_ptr->info & CAVE_ICKY) continue;
            if ((flags & FF1_PERMANENT) && (flags & FF1_FLOOR)) continue;
            if (!kill_walls && (flags & FF1_WALL)) continue;
            c_ptr->mimic = 0;
            cave_set_feat(ty, tx, feature);
        }
        y += dy;
        x += dx;
        if (rand_div_int(20) == 0) {
            dir = ddd[rand_div_int(8)];
            dy = ddy[dir];
            dx = ddx[dir];
        }
        if (!stream_inside(y, x)) return;
    }
}

void add_river(int deep, int shallow) {
    int y2 = rand_div_int(cur_hgt / 2 - 2) + cur_hgt / 2 + 1;
    int x2 = rand_div_int(cur_wid / 2 - 2) + cur_wid / 2 + 1;
    int y1, x1;
    switch (rand_div_int(4)) {
    case 0:
        y1 = 1;
        x1 = rand_div_int(cur_wid - 2) + 2;
        break;
    case 1:
        x1 = 1;
        y1 = rand_div_int(cur_hgt - 2) + 2;
        break;
    case 2:
        // The row of a start on the right border is drawn as for the left one.
        x1 = cur_wid - 1;
        y1 = rand_div_int(cur_hgt - 2) + 2;
        break;
    default:
        y1 = cur_hgt - 1;
        x1 = rand_div_int(cur_wid - 2) + 2;
        break;
    }
    int width = 1 + rand_div_int(2);
    carve_river_segment(x1, y1, x2, y2, deep, shallow, width);
}

static void carve_river_piece(int x1, int y1, int x2, int y2, int deep, int shallow, int width) {
    int length = distance(y1, x1, y2, x2);
    for (int i = 0; i < length; i++) {
        int tx = x1 + (x2 - x1) * i / length, ty = y1 + (y2 - y1) * i / length;
        for (int y = ty - width - 1; y <= ty + width + 1; y++)
            for (int x = tx - width - 1; x <= tx + width + 1; x++) {
                if (!stream_inside(y, x)) continue;
                cave_type* c_ptr = &cave_grid[y][x];
                if (c_ptr->feat == deep || c_ptr->feat == shallow) continue;
                if (f_info[c_ptr->feat].flags1 & FF1_PERMANENT) continue;
                int dist = distance(ty, tx, y, x);
                if (dist > rand_div_int(3) + width - 1) continue;
                cave_set_feat(y, x, dist > width ? shallow : deep);
                c_ptr->info |= CAVE_ICKY;
                if (deep == FEAT_DEEP_LAVA || deep == FEAT_SHAL_LAVA) cave_info_add(y, x, CAVE_GLOW);
            }
    }
}

static void carve_river_at_depth(int x1, int y1, int x2, int y2, int deep, int shallow, int width,
                                 int depth) {
    int length = distance(y1, x1, y2, x2);
    // Far branches can reach thousands of grids off the level; past the depth bound the remaining
    // stretch is carved straight, which touches only grids inside.
    if (length <= 4 || depth >= RIVER_DEPTH_MAX) {
        carve_river_piece(x1, y1, x2, y2, deep, shallow, width);
        return;
    }
    int dx = (x2 - x1) / 2, dy = (y2 - y1) / 2;
    int ady = std::abs(dy), adx = std::abs(dx);
    int sx = dy ? 2 * (1 + rand_div_int(ady)) - ady : 0;
    int sy = dx ? 2 * (1 + rand_div_int(adx)) - adx : 0;
    int mx = x1 + dx + sx, my = y1 + dy + sy;
    carve_river_at_depth(x1, y1, mx, my, deep, shallow, width, depth + 1);
    carve_river_at_depth(mx, my, x2, y2, deep, shallow, width, depth + 1);
    if (width > 0 && rand_div_int(50) == 0)
        carve_river_at_depth(mx, my, x1 + 8 * (dx + sx), y1 + 8 * (dy + sy), deep, shallow, width - 1,
                             depth + 1);
}

void carve_river_segment(int x1, int y1, int x2, int y2, int deep, int shallow, int width) {
    carve_river_at_depth(x1, y1, x2, y2, deep, shallow, width, 0);
}
