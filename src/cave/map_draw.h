// Remembering grids and drawing them into the map panel of the main terminal.
#pragma once

#include "foundation/types.h"

// Notes what the player sees on a seen grid: its objects, a mimic's object, and the grid itself
// when it is worth remembering.
void remember_grid(int y, int x);
// Draws the grid again when it lies in the map panel.
void redraw_grid(int y, int x);
// Draws the whole map panel again, the player's grid last.
void redraw_map();
// Writes a given glyph at a grid of the panel (missiles and bolts in flight).
void print_at_grid(char c, byte a, int y, int x);
// Moves the terminal cursor to the grid's screen cell.
void move_cursor_to_grid(int y, int x);

// The screen cell of a level grid, and the cells one grid takes (columns, rows).
int grid_screen_row(int y);
int grid_screen_col(int x);
int grid_cell_width();
int grid_cell_height();
// Writes a glyph at a screen cell, filling the other cells of a big or zoomed grid.
void put_grid_cells(int col, int row, byte a, char c, byte ta, char tc, byte ea, char ec);
