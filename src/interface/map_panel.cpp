// The map panel.
#include "interface/map_panel.h"

s16 panel_row_min, panel_row_max;
s16 panel_col_min, panel_col_max;
s16 panel_row_prt, panel_col_prt;
