/*
 * Resets the level array to solid wall under the given size, clearing each cell before its feature
 * is set so the feature survives.
 */
#include "support/granite_level.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/view_plane.h"
#include "foundation/types.h"

void granite_level(int hgt, int wid) {
    cur_hgt = static_cast<s16>(hgt);
    cur_wid = static_cast<s16>(wid);
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++) {
            cave_grid[y][x] = cave_type{};
            cave_set_feat(y, x, FEAT_WALL_EXTRA);
        }
    view_plane_forget_marks();
}
