// The level map and the one way a grid's feature is changed.
#include "cave/cave_grid.h"

#include <cstring>

#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "cave/view_plane.h"
#include "foundation/check.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"

static cave_type cave_grid_block[MAX_HGT][MAX_WID];
static cave_type* cave_grid_rows[MAX_HGT];

cave_type** cave_grid = nullptr;
s16 cur_hgt, cur_wid;
s16 floor_mix[MIX_SIZE];
s16 filler_mix[MIX_SIZE];

s16 ddd[9] = {2, 8, 6, 4, 3, 1, 9, 7, 5};
s16 ddx[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
s16 ddy[10] = {0, 1, 1, 1, 0, 0, 0, -1, -1, -1};
s16 ddx_ddd[9] = {0, 0, 1, -1, 1, -1, 1, -1, 0};
s16 ddy_ddd[9] = {1, -1, 0, 0, 1, 1, -1, -1, 0};

void cave_grid_alloc() {
    std::memset(static_cast<void*>(cave_grid_block), 0, sizeof(cave_grid_block));
    for (int y = 0; y < MAX_HGT; y++)
        cave_grid_rows[y] = cave_grid_block[y];
    cave_grid = cave_grid_rows;
    std::memset(view_plane, 0, sizeof(view_plane));
}

void cave_set_info(int y, int x, u16 info) {
    VYRE_ASSERT(y >= 0 && y < MAX_HGT && x >= 0 && x < MAX_WID);
    cave_grid[y][x].info = static_cast<u16>(info & ~CAVE_VIEW_MARKS);
    view_plane_note(y, x);
}

void cave_info_add(int y, int x, u16 bits) {
    cave_set_info(y, x, static_cast<u16>(cave_grid[y][x].info | bits));
    cave_view_marks_add(y, x, bits);
}

void cave_info_remove(int y, int x, u16 bits) {
    cave_set_info(y, x, static_cast<u16>(cave_grid[y][x].info & ~bits));
    cave_view_marks_remove(y, x, bits);
}

void cave_set_feat(int y, int x, int feat) {
    VYRE_ASSERT(y >= 0 && y < MAX_HGT && x >= 0 && x < MAX_WID);
    // Effects name fixed feature numbers a module may lack; such a change is refused.
    if (feat < 0 || feat >= max_f_idx) return;
    cave_type* c_ptr = &cave_grid[y][x];
    c_ptr->feat = static_cast<byte>(feat);
    u16 info = c_ptr->info;
    if (f_info[feat].flags1 & FF1_NO_VISION)
        info |= CAVE_WALL;
    else
        info &= ~CAVE_WALL;
    c_ptr->info = info;
    u16& p = view_plane[y][x];
    p = static_cast<u16>((p & ~VIEW_PLANE_FLAGS) | view_plane_flags_of(info));
    if (level_ready) {
        remember_grid(y, x);
        redraw_grid(y, x);
    }
}

// A level made without a floor mix (the town) leaves it empty: a spent trap there became "nothing",
// which nobody can walk on, so an empty entry is plain floor.
void place_floor(int y, int x) {
    const s16 feat = floor_mix[rand_div_fixed<MIX_SIZE>()];
    cave_set_feat(y, x, feat ? feat : FEAT_FLOOR);
}

void place_filler(int y, int x) {
    cave_set_feat(y, x, filler_mix[rand_div_fixed<MIX_SIZE>()]);
}
