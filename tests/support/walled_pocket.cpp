// The walled pocket of a whole-game scene.
#include "support/walled_pocket.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "monsters/monster_list.h"

// Rebuilds the rectangle from (y0, x0) to (y1, x1), both corners included, deleting a grid's
// monster before changing its feature; a side under three grids leaves no floor.
void walled_pocket(int y0, int x0, int y1, int x1) {
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            if (cave_grid[y][x].m_idx) delete_monster_idx(cave_grid[y][x].m_idx);
            const bool rim = y == y0 || y == y1 || x == x0 || x == x1;
            cave_set_feat(y, x, rim ? FEAT_WALL_EXTRA : FEAT_FLOOR);
            cave_info_add(y, x, CAVE_GLOW);
        }
}
