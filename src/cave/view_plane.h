// The view's dense copy of the grid bits it reads (wall, glow, monster light), with the stamp of the sweep
// that last put each grid in view: 26 KB the sweep keeps in cache instead of the 22-byte grid records.
#pragma once

#include "cave/cave_grid.h"

#define VIEW_PLANE_WALL 0x0001 // CAVE_WALL
#define VIEW_PLANE_GLOW 0x0002 // CAVE_GLOW
#define VIEW_PLANE_MLIT 0x0004 // CAVE_MLIT
#define VIEW_PLANE_FLAGS 0x0007
#define VIEW_PLANE_LOST 0x0008 // the sweep under way took the grid out of sight: redrawn once it ends
// The rest of a word is the stamp of the sweep that last marked the grid: never 0 for a live sweep.
#define VIEW_PLANE_STAMP 0xFFF0
#define VIEW_PLANE_STAMP_STEP 0x0010

// The grid bits the plane mirrors. Every write of info that may change one of them goes through
// cave_set_info (cave_grid.h) or is followed by view_plane_note, so the plane never differs from the grid.
#define CAVE_SIGHT_BITS (CAVE_WALL | CAVE_GLOW | CAVE_MLIT)

// Indexed like the grid block, so a grid's offset from another is the same in both.
extern u16 view_plane[MAX_HGT][MAX_WID];

inline u16 view_plane_flags_of(u16 info) {
    return static_cast<u16>(((info & CAVE_WALL) ? VIEW_PLANE_WALL : 0) |
                            ((info & CAVE_GLOW) ? VIEW_PLANE_GLOW : 0) |
                            ((info & CAVE_MLIT) ? VIEW_PLANE_MLIT : 0));
}

// Takes the mirrored bits of grid (y, x) from its info again; its stamp is kept.
inline void view_plane_note(int y, int x) {
    u16& p = view_plane[y][x];
    p = static_cast<u16>((p & ~VIEW_PLANE_FLAGS) | view_plane_flags_of(cave_grid[y][x].info));
}

// The same for every grid of the array, after a whole-level write (a clear, a load).
void view_plane_note_all();

// The stamp for the next sweep; at the wrap every stamp is cleared, so an old one never matches.
u16 view_plane_next_stamp();
