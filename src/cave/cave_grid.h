// The level map: the grid record, its bits, the level bounds, feature changes and the neighbour tables.
#pragma once

#include "foundation/types.h"

#define MAX_HGT 66
#define MAX_WID 198

#define CAVE_MARK 0x0001
#define CAVE_GLOW 0x0002
#define CAVE_ICKY 0x0004
#define CAVE_ROOM 0x0008
#define CAVE_SEEN 0x0010
#define CAVE_VIEW 0x0020
#define CAVE_TEMP 0x0040
#define CAVE_WALL 0x0080
#define CAVE_TRDT 0x0100
#define CAVE_IDNT 0x0200
#define CAVE_SPEC 0x0400
#define CAVE_FREE 0x0800
#define CAVE_DETECT 0x1000
#define CAVE_PLIT 0x2000
#define CAVE_MLIT 0x4000

// The 16-bit fields come first and the bytes after them, so a grid takes 22 bytes with no gaps inside
// and a whole level stays small enough for the view pass to keep in cache.
struct cave_type {
    u16 info;        // CAVE_ bits; CAVE_WALL always mirrors FF1_NO_VISION of feat
    s16 o_idx;       // first object of the pile in o_list, 0 none
    s16 m_idx;       // monster here, 0 none
    s16 t_idx;       // trap here (tr_info), 0 none
    s16 special;     // feature-dependent: store, dungeon, monster-trap load ...
    s16 special2;    // second feature-dependent value
    s16 inscription; // floor inscription kind, 0 none
    s16 effect;      // lasting-effect slot, 0 none
    byte feat;       // feature (f_info)
    byte mana;
    byte mimic; // feature shown instead of feat; 0 shows feat's own mimic
    byte cost;  // monster flow: steps from the player
    byte when;  // monster flow: pass that wrote cost
};
static_assert(sizeof(cave_type) == 22);

// MAX_HGT row pointers, each to MAX_WID grids; allocated once by cave_grid_alloc.
extern cave_type** cave_grid;
extern s16 cur_hgt, cur_wid;

#define MIX_SIZE 100
// The level's weighted floor and filler features: a feature filling k entries is drawn k times in 100.
extern s16 floor_mix[MIX_SIZE];
extern s16 filler_mix[MIX_SIZE];

// Makes the grid array, cleared; a second call clears it again.
void cave_grid_alloc();

// Writes a grid's info word and keeps the view's copy of its sight bits (view_plane.h) in step: every
// write that may change CAVE_WALL, CAVE_GLOW or CAVE_MLIT goes through these. The view marks (CAVE_SEEN,
// CAVE_VIEW, CAVE_PLIT) live in the view plane alone: cave_set_info leaves them as they are, while adding or
// removing them through cave_info_add and cave_info_remove sets or clears them there.
void cave_set_info(int y, int x, u16 info);
void cave_info_add(int y, int x, u16 bits);
void cave_info_remove(int y, int x, u16 bits);

// Sets the grid's feature and keeps CAVE_WALL equal to the feature's FF1_NO_VISION; nothing else of the
// grid changes. Once the level exists (level_ready) the grid is remembered and redrawn. A feature
// outside f_info changes nothing.
void cave_set_feat(int y, int x, int feat);
void place_floor(int y, int x);
void place_filler(int y, int x);

// Whether (y, x) lies on the level, and whether strictly inside its outer ring.
inline bool in_bounds(int y, int x) {
    return y >= 0 && x >= 0 && y < cur_hgt && x < cur_wid;
}
inline bool in_bounds_inner(int y, int x) {
    return y > 0 && x > 0 && y < cur_hgt - 1 && x < cur_wid - 1;
}

// Keypad directions 2, 8, 6, 4, 3, 1, 9, 7, then 5: the order in which neighbours are visited. Scripts may
// change these tables (they are theirs to read and write), and the engine then follows them.
extern s16 ddd[9];
// Row and column steps by keypad direction (index 0 unused, 5 the centre).
extern s16 ddx[10];
extern s16 ddy[10];
// The steps of ddd[i], for loops over the neighbours.
extern s16 ddx_ddd[9];
extern s16 ddy_ddd[9];
