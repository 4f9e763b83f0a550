// The grids an area effect may rewrite, and what rewriting one makes the player forget about it.
#pragma once

#include "cave/cave_grid.h"
#include "cave/grid_tests.h"

// Calls visit(y, x) for each grid within distance r of (y1, x1) that lies strictly inside the level,
// row by row from the top.
template <typename Visit> void for_each_area_grid(int y1, int x1, int r, Visit visit) {
    for (int y = y1 - r; y <= y1 + r; y++)
        for (int x = x1 - r; x <= x1 + r; x++)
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
