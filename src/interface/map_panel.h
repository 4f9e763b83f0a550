// The map panel: the part of the level the main terminal shows.
#pragma once

#include "foundation/types.h"

// Level rows and columns shown; the _prt values turn a level grid into a screen cell.
extern s16 panel_row_min, panel_row_max;
extern s16 panel_col_min, panel_col_max;
extern s16 panel_row_prt, panel_col_prt;
