// The room plan of the attempt under way.
#include "cave/room_plan.h"

#include <cstring>

#include "cave/cave_grid.h"

// Keeps a single static plan and points the shared pointer at it between begin and end, so a null
// pointer tells alloc_room_space that no space can be given.
static room_plan_type the_plan;
room_plan_type* room_plan = nullptr;

void room_plan_begin() {
    // Clears what the previous attempt left.
    std::memset(static_cast<void*>(&the_plan), 0, sizeof(the_plan));
    the_plan.block_rows = cur_hgt / BLOCK_HGT;
    the_plan.block_cols = cur_wid / BLOCK_WID;
    room_plan = &the_plan;
}

void room_plan_end() {
    room_plan = nullptr;
}

bool room_plan_add(plan_grid* list, int* count, int limit, int y, int x) {
    if (*count >= limit) return false;
    list[*count] = plan_grid{static_cast<byte>(y), static_cast<byte>(x)};
    (*count)++;
    return true;
}
