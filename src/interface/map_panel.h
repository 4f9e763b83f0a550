// The map panel: the part of the level the main terminal shows, how large it is and how it moves.
#pragma once

#include "foundation/types.h"

// Level rows and columns shown; the _prt values turn a level grid into a screen cell.
extern s16 panel_row_min, panel_row_max;
extern s16 panel_col_min, panel_col_max;
extern s16 panel_row_prt, panel_col_prt;

// The panel's size in grids for the current terminal (at least 1 x 1).
void get_panel_size(int* width, int* height);
// Recomputes the maximums and the _prt values from the minimums.
void update_panel_bounds();
// Moves the panel by dy half-heights and dx half-widths; false when it could not move.
bool change_panel(int dy, int dx);
// Makes the panel show the player, by centring or by half-screen steps.
void verify_panel();
// The resize hooks of the main terminal and of the sub-windows.
int resize_main_term();
int resize_sub_term();
// Installs the two hooks in the terminal windows (the game does this before the first level).
void install_resize_hooks();
