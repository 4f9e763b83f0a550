#include "support/view_plane_check.h"

#include "cave/view_plane.h"

std::string view_plane_drift() {
    int count = 0;
    std::string first;
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++) {
            // The view's marks belong to the plane alone: an info word holding one was written past it.
            u16 info = cave_grid[y][x].info;
            if ((view_plane[y][x] & VIEW_PLANE_FLAGS) == view_plane_flags_of(info) && !(info & CAVE_VIEW_MARKS))
                continue;
            if (!count++) first = std::to_string(y) + "," + std::to_string(x);
        }
    return count ? first + " and " + std::to_string(count - 1) + " more" : "in step";
}
