// The table the field-of-view sweep reads, built once at start-up: the grids of one octant within
// MAX_SIGHT, each with its seven mirror images and the slopes that pass through it.
#pragma once

#include "foundation/types.h"

#define MAX_SIGHT 20
#define VIEW_MAX_GRIDS 161 // grids of one octant within MAX_SIGHT
#define VIEW_MAX_SLOPES 126
#define VIEW_SCALE 100000 // slopes are fractions of this

struct view_grid_type {
    s16 grid_y[8];          // row offset of the grid in each octant
    s16 grid_x[8];          // column offset of the grid in each octant
    u32 bits_0;             // slopes 0..31 through the grid
    u32 bits_1;             // slopes 32..63
    u32 bits_2;             // slopes 64..95
    u32 bits_3;             // slopes 96..125 (low 30 bits)
    view_grid_type* next_0; // (y, x + 1), or entry 0 beyond the radius
    view_grid_type* next_1; // (y + 1, x + 1), or entry 0 beyond the radius
    byte y, x;              // the grid in the first octant
    byte d;                 // its distance from the centre
};

// Entry 0 is the centre grid.
extern view_grid_type view_table[VIEW_MAX_GRIDS];

// Builds view_table; a table that fails its own checks ends the program.
void init_view_table();
