// The map panel: the part of the level the main screen shows.
#pragma once

#include "foundation/types.h"

// The level rows and columns shown in the map panel.
extern s16 panel_row_min, panel_row_max, panel_col_min, panel_col_max;

// Keeps the player on the panel, scrolling or centring when needed.
void verify_panel();
// Resize hooks of the main terminal and of the sub-terminals.
int resize_main_term();
int resize_sub_term();

// Where the map panel starts on the main screen.
#define ROW_MAP 1
#define COL_MAP 13
