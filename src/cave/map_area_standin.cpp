// Stand-in until level-wide mapping exists: every grid is lit and remembered, nothing is drawn.
#include "cave/map_area.h"

#include "cave/cave_grid.h"

void wiz_lite_extra() {
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            cave_grid[y][x].info |= CAVE_GLOW | CAVE_MARK;
}
