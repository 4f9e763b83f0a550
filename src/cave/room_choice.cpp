// Room kinds and their depths, reserving blocks of the room plan, and opening rooms on cavern levels.
#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/gen_helpers.h"
#include "cave/level_state.h"
#include "cave/room_plan.h"
#include "cave/rooms.h"
#include "foundation/random.h"
#include "gamedata/options.h"

typedef void (*room_builder_fn)(int by, int bx);

static const struct {
    int min_depth;
    room_builder_fn build;
} room_kinds[ROOM_KIND_MAX + 1] = {
    {0, nullptr},
    {1, build_simple_room},
    {1, build_overlapping_rooms},
    {3, build_cross_room},
    {3, build_inner_room},
    {5, build_monster_nest},
    {5, build_monster_pit},
    {5, build_lesser_vault},
    {10, build_greater_vault},
    {1, build_circular_room},
    {3, build_fractal_room},
    {10, build_random_vault},
    {10, build_crypt_room},
};

bool room_is_lit_square() {
    return 1 + rand_div_int(25) >= dun_level;
}

bool room_is_lit_round() {
    return 1 + rand_div_int(dun_level) <= 5;
}

bool build_room_of_kind(int by, int bx, int kind) {
    if (kind < 1 || kind > ROOM_KIND_MAX) return false;
    if (!ironman_rooms && dun_level < room_kinds[kind].min_depth) return false;
    if ((kind == 5 || kind == 6) && room_plan && room_plan->crowded) return false;
    room_kinds[kind].build(by, bx);
    return true;
}

bool alloc_room_space(int width, int height, bool crowded, int by, int bx, int* x, int* y) {
    room_plan_type* plan = room_plan;
    if (!plan) return false;
    int wb = (width - 1) / BLOCK_WID + 1, hb = (height - 1) / BLOCK_HGT + 1;
    int bx2 = bx + wb / 2, by2 = by + hb / 2;
    int bx1 = bx2 - wb + 1, by1 = by2 - hb + 1;
    if (by1 < 0 || bx1 < 0 || by2 >= plan->block_rows || bx2 >= plan->block_cols) return false;
    if (by2 >= MAX_ROOM_BLOCK_ROWS || bx2 >= MAX_ROOM_BLOCK_COLS) return false;
    for (int r = by1; r <= by2; r++)
        for (int c = bx1; c <= bx2; c++)
            if (plan->block_used[r][c]) return false;
    int cy = (by1 + by2 + 1) * BLOCK_HGT / 2, cx = (bx1 + bx2 + 1) * BLOCK_WID / 2;
    // The block map starts at the level's first row and column and every room is drawn within half its size
    // of its centre, so only the far edges need a margin.
    if (!in_bounds(cy, cx)) return false;
    if (cy + height >= cur_hgt || cx + width >= cur_wid) return false;
    room_plan_add(plan->centres, &plan->centre_count, ROOM_PLAN_CENTRES, cy, cx);
    for (int r = by1; r <= by2; r++)
        for (int c = bx1; c <= bx2; c++)
            plan->block_used[r][c] = true;
    if (crowded) plan->crowded = true;
    open_cavern_room(cy - height / 2 - 1, cx - width / 2 - 1, cy + height / 2 + 1, cx + width / 2 + 1);
    *x = cx;
    *y = cy;
    return true;
}

// Floor changes met walking once around the outside of the rectangle, clockwise from the grid left of
// its top-left corner.
static int cavern_ring_changes(int y1, int x1, int y2, int x2) {
    int changes = 0;
    bool first = grid_is_floor_xy(x1 - 1, y1 - 1), last = first;
    auto visit = [&](int y, int x) {
        bool f = grid_is_floor_xy(x, y);
        if (f != last) changes++;
        last = f;
    };
    for (int x = x1; x <= x2 + 1; x++)
        visit(y1 - 1, x);
    for (int y = y1; y <= y2 + 1; y++)
        visit(y, x2 + 1);
    for (int x = x2; x >= x1 - 1; x--)
        visit(y2 + 1, x);
    for (int y = y2; y >= y1 - 1; y--)
        visit(y, x1 - 1);
    return changes;
}

void open_cavern_room(int y1, int x1, int y2, int x2) {
    if (!(level_flags1 & DF1_CAVERN)) return;
    int changes = cavern_ring_changes(y1, x1, y2, x2);
    if (changes == 0 || changes == 2) return;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            if (in_bounds_inner(y, x)) place_floor(y, x);
}
