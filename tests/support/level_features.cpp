/*
 * Flattens the level array, grid (y, x) landing at index y * MAX_WID + x.
 */
#include "support/level_features.h"

#include "cave/cave_grid.h"

std::vector<byte> features_of_level() {
    std::vector<byte> out;
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++)
            out.push_back(cave_grid[y][x].feat);
    return out;
}
