// Stand-ins for the object list's operations until the object subsystem keeps its own list: the level
// holds no objects, so wiping resets the count and clears the grids' links.
#include <cstring>

#include "cave/cave_grid.h"
#include "objects/object_list.h"

s16 o_max = 1;

void wipe_o_list() {
    for (int i = 1; i < o_max && o_list; i++) {
        object_type* o_ptr = &o_list[i];
        if (o_ptr->k_idx && !o_ptr->held_m_idx && cave_grid && o_ptr->iy < MAX_HGT && o_ptr->ix < MAX_WID)
            cave_grid[o_ptr->iy][o_ptr->ix].o_idx = 0;
        std::memset(static_cast<void*>(o_ptr), 0, sizeof(*o_ptr));
    }
    o_max = 1;
}

void delete_object(int y, int x) {
    if (!in_bounds_inner(y, x)) return;
    cave_grid[y][x].o_idx = 0;
}

s16 o_pop() {
    if (!o_list) return 0;
    if (o_max < max_o_idx) return o_max++;
    for (int i = 1; i < o_max; i++)
        if (!o_list[i].k_idx) return static_cast<s16>(i);
    return 0;
}
