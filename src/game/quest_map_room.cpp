// A quest's room laid from a map file: measured, reserved at the block, walled, then drawn.
#include "game/quest_map_room.h"

#include "cave/cave_grid.h"
#include "cave/level_fill.h"
#include "foundation/types.h"
#include "script/script_grid_helpers.h"

namespace {

void wall_in_room(int y1, int x1, int y2, int x2) {
    for (int y = y1 - 1; y <= y2 + 1; y++) {
        for (int x = x1 - 1; x <= x2 + 1; x++) {
            if (!in_bounds(y, x) || (y != y1 - 1 && y != y2 + 1 && x != x1 - 1 && x != x2 + 1)) continue;
            cave_set_feat(y, x, feat_wall_outer);
            cave_info_add(y, x, CAVE_ROOM | CAVE_GLOW);
        }
    }
}

} // namespace

bool build_quest_map_room(int by, int bx, const char* map, quest_room_area* area) {
    s32 h = 0, w = 0;
    get_map_size(0, map, &h, &w);
    s32 y1, x1, y2, x2;
    // An unreadable or empty map builds no room: the level gets an ordinary one.
    if (h <= 0 || w <= 0 || !alloc_room(by, bx, h, w, &y1, &x1, &y2, &x2)) return false;
    wall_in_room(y1, x1, y2, x2);
    s32 fy = y1, fx = x1;
    load_map(0, map, &fy, &fx);
    *area = quest_room_area{.y1 = y1, .x1 = x1, .h = h, .w = w};
    return true;
}
