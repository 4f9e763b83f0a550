// The paths of projections: straight lines and mana paths, as grid codes (row * 256 + column).
#pragma once

#include "foundation/types.h"

#define PROJECT_JUMP 0x00000001
#define PROJECT_BEAM 0x00000002
#define PROJECT_THRU 0x00000004
#define PROJECT_STOP 0x00000008
#define PROJECT_GRID 0x00000010
#define PROJECT_ITEM 0x00000020
#define PROJECT_KILL 0x00000040
#define PROJECT_HIDE 0x00000080
#define PROJECT_VIEWABLE 0x00000100
#define PROJECT_METEOR_SHOWER 0x00000200
#define PROJECT_BLAST 0x00000400
#define PROJECT_PANEL 0x00000800
#define PROJECT_ALL 0x00001000
#define PROJECT_WALL 0x00002000
#define PROJECT_MANA_PATH 0x00004000
#define PROJECT_ABSORB_MANA 0x00008000
#define PROJECT_STAY 0x00010000

#define PROJECT_RANGE 18
#define PATH_MAX_GRIDS 1024

inline int grid_code_y(u16 g) {
    return g >> 8;
}
inline int grid_code_x(u16 g) {
    return g & 0xFF;
}

// Fills path (room for PATH_MAX_GRIDS) from (y1, x1) towards (y2, x2); the number of grids written,
// never the start grid. A path ends at the level's edge.
int project_path(u16* path, int range, int y1, int x1, int y2, int x2, u32 flg);
// The next direction of a mana path from (y, x), arrived at from (oy, ox); 5 stops it.
int mana_path_step(int y, int x, int oy, int ox, int pref, int mana);
// The keypad direction of the step from (oy, ox) to (y, x) when adjacent, else 5.
int grid_direction(int y, int x, int oy, int ox);
int opposite_direction(int d);
