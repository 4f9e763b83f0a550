// Small questions asked of grids everywhere: distance, whether a grid may be rewritten, how it maps.
#pragma once

#include <cstdlib>

#include "cave/cave_grid.h"

// The larger difference plus half the smaller: the distance of every radius, range and light test.
// Inline: blasts and lights ask it of every grid they cover.
inline int distance(int y1, int x1, int y2, int x2) {
    int dy = std::abs(y1 - y2);
    int dx = std::abs(x1 - x2);
    return dx < dy ? dy + dx / 2 : dx + dy / 2;
}

// False on permanent features and on grids whose pile holds an artifact of any kind.
bool grid_is_destructible(int y, int x);

// Whether the shown feature counts as a wall when the area is mapped.
bool grid_is_wall_like(const cave_type* c_ptr);

// The player stands on a grid not currently seen.
bool no_lite();
