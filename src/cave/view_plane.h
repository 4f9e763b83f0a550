// The view's dense plane: copies of the grid bits the sweep reads (wall, glow, monster light), the marks it
// sets (in view, seen, lit by the player) and the stamp of the sweep that last reached each grid. 26 KB the
// sweep keeps in cache instead of the 22-byte grid records; the marks live here alone.
#pragma once

#include "cave/cave_grid.h"
#include "foundation/check.h"

#define VIEW_PLANE_WALL 0x0001 // CAVE_WALL
#define VIEW_PLANE_GLOW 0x0002 // CAVE_GLOW
#define VIEW_PLANE_MLIT 0x0004 // CAVE_MLIT
#define VIEW_PLANE_FLAGS 0x0007
#define VIEW_PLANE_LOST 0x0008 // the sweep under way took the grid out of sight: redrawn once it ends
// The view marks, kept at the places CAVE_SEEN and CAVE_VIEW have in the info word.
#define VIEW_PLANE_SEEN 0x0010 // CAVE_SEEN
#define VIEW_PLANE_VIEW 0x0020 // CAVE_VIEW
#define VIEW_PLANE_PLIT 0x0040 // CAVE_PLIT
#define VIEW_PLANE_MARKS 0x0070
// The rest of a word is the stamp of the sweep that last marked the grid: never 0 for a live sweep.
#define VIEW_PLANE_STAMP 0xFF80
#define VIEW_PLANE_STAMP_STEP 0x0080

// The plane mirrors CAVE_WALL, CAVE_GLOW and CAVE_MLIT: every write of info that may change one of them goes
// through cave_set_info (cave_grid.h) or is followed by view_plane_note, so the plane never differs from the grid.
// The info bits that live in the plane only: the info word of a grid never holds them, and whatever shows
// a whole info word (the savefile, a script's read) merges them in from here.
#define CAVE_VIEW_MARKS (CAVE_SEEN | CAVE_VIEW | CAVE_PLIT)

// Indexed like the grid block, so a grid's offset from another is the same in both.
extern u16 view_plane[MAX_HGT][MAX_WID];

inline u16 view_plane_flags_of(u16 info) {
    return static_cast<u16>(((info & CAVE_WALL) ? VIEW_PLANE_WALL : 0) |
                            ((info & CAVE_GLOW) ? VIEW_PLANE_GLOW : 0) |
                            ((info & CAVE_MLIT) ? VIEW_PLANE_MLIT : 0));
}

// The marks of a plane word as info bits, and info bits as plane marks.
inline u16 view_marks_of_plane(u16 p) {
    return static_cast<u16>((p & (VIEW_PLANE_SEEN | VIEW_PLANE_VIEW)) |
                            ((p & VIEW_PLANE_PLIT) ? CAVE_PLIT : 0));
}
inline u16 view_plane_marks_of(u16 info) {
    return static_cast<u16>((info & (CAVE_SEEN | CAVE_VIEW)) | ((info & CAVE_PLIT) ? VIEW_PLANE_PLIT : 0));
}

// Takes the mirrored bits of grid (y, x) from its info again; its marks and stamp are kept.
inline void view_plane_note(int y, int x) {
    u16& p = view_plane[y][x];
    p = static_cast<u16>((p & ~VIEW_PLANE_FLAGS) | view_plane_flags_of(cave_grid[y][x].info));
}

// Clears the view marks of every grid: a new or loaded level starts out of sight.
void view_plane_forget_marks();
// After a load wrote whole info words: their marks move into the plane, the mirrored bits are taken again.
void view_plane_take_loaded_marks();

// The stamp for the next sweep; at the wrap every stamp is cleared, so an old one never matches.
u16 view_plane_next_stamp();

// A grid's view marks (CAVE_SEEN, CAVE_VIEW, CAVE_PLIT) as info bits.
inline u16 cave_view_marks(int y, int x) {
    return view_marks_of_plane(view_plane[y][x]);
}
inline bool cave_in_view(int y, int x) {
    return (view_plane[y][x] & VIEW_PLANE_VIEW) != 0;
}
inline bool cave_seen(int y, int x) {
    return (view_plane[y][x] & VIEW_PLANE_SEEN) != 0;
}

// The same for a grid of the level array known by its record.
inline u16& view_plane_of(const cave_type* c) {
    std::ptrdiff_t i = c - cave_grid[0];
    VYRE_ASSERT(i >= 0 && i < std::ptrdiff_t(MAX_HGT) * MAX_WID);
    return *(view_plane[0] + i);
}
inline bool cave_seen(const cave_type* c) {
    return (view_plane_of(c) & VIEW_PLANE_SEEN) != 0;
}

// The grid's whole info word as it was before the marks moved: what the savefile writes and a script reads.
inline u16 cave_info_shown(int y, int x) {
    return static_cast<u16>(cave_grid[y][x].info | cave_view_marks(y, x));
}

// Writes a whole info word as it was before the marks moved: its marks replace the grid's.
inline void cave_set_info_shown(int y, int x, u16 info) {
    u16& p = view_plane[y][x];
    p = static_cast<u16>((p & ~VIEW_PLANE_MARKS) | view_plane_marks_of(info));
    cave_set_info(y, x, info);
}

// Sets or clears view marks (info bits; others are ignored).
inline void cave_view_marks_add(int y, int x, u16 marks) {
    view_plane[y][x] |= view_plane_marks_of(marks);
}
inline void cave_view_marks_remove(int y, int x, u16 marks) {
    view_plane[y][x] &= static_cast<u16>(~view_plane_marks_of(marks));
}
