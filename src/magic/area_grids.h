// The grids an area effect may rewrite, and what rewriting one makes the player forget about it.
#pragma once

#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/grid_tests.h"

// Calls visit(y, x) for each grid within distance r of (y1, x1) that lies strictly inside the level,
// row by row from the top. The square walked is cut to the level first: a script's radius may be any
// number, and the grids outside were never visited.
template <typename Visit> void for_each_area_grid(int y1, int x1, int r, Visit visit) {
    const int y_lo = int(std::max<s64>(s64(y1) - r, 1)), y_hi = int(std::min<s64>(s64(y1) + r, cur_hgt - 2));
    const int x_lo = int(std::max<s64>(s64(x1) - r, 1)), x_hi = int(std::min<s64>(s64(x1) + r, cur_wid - 2));
    for (int y = y_lo; y <= y_hi; y++)
        for (int x = x_lo; x <= x_hi; x++)
            if (in_bounds_inner(y, x) && distance(y1, x1, y, x) <= r) visit(y, x);
}

// The grid is no longer part of a room or vault, lit or remembered.
inline void forget_area_grid(int y, int x) {
    cave_info_remove(y, x, CAVE_ROOM | CAVE_ICKY | CAVE_MARK | CAVE_GLOW);
}

// What the player sees and the monsters know after an area was rewritten.
void area_rewritten_update();
// The rock a rewritten grid becomes for a draw t of 0..199: granite, quartz, magma, or floor from 100.
int area_rubble_feature(int t);
