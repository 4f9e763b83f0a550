// The view plane: the view's own copy of the grid bits it reads, its marks and its stamps.
#include "cave/view_plane.h"

// Each grid's word holds mirrored info bits, view marks and a sweep stamp in separate bit ranges,
// so the routines here can clear or replace one part and leave the rest as it was.
u16 view_plane[MAX_HGT][MAX_WID];

namespace {

u16 view_plane_stamp;

} // namespace

void view_plane_forget_marks() {
    for (auto& row : view_plane)
        for (u16& p : row)
            p &= static_cast<u16>(~VIEW_PLANE_MARKS);
}

void view_plane_take_loaded_marks() {
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++) {
            u16& info = cave_grid[y][x].info;
            u16& p = view_plane[y][x];
            p = static_cast<u16>((p & ~(VIEW_PLANE_FLAGS | VIEW_PLANE_MARKS)) | view_plane_flags_of(info) |
                                 view_plane_marks_of(info));
            info &= static_cast<u16>(~CAVE_VIEW_MARKS);
        }
}

u16 view_plane_next_stamp() {
    view_plane_stamp = static_cast<u16>(view_plane_stamp + VIEW_PLANE_STAMP_STEP);
    // After 0xFF80 the next step wraps to 0; wiping the old stamps first lets counting restart at
    // 0x0080 without a false match.
    if (view_plane_stamp == 0) {
        for (auto& row : view_plane)
            for (u16& p : row)
                p &= static_cast<u16>(~VIEW_PLANE_STAMP);
        view_plane_stamp = VIEW_PLANE_STAMP_STEP;
    }
    return view_plane_stamp;
}
