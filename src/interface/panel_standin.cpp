// Stand-in until the map panel is built: the panel is the whole level, and resizing redraws nothing.
#include "interface/panel.h"

#include "cave/cave_grid.h"

s16 panel_row_min, panel_row_max, panel_col_min, panel_col_max;

void verify_panel() {
    panel_row_min = 0;
    panel_row_max = s16(cur_hgt - 1);
    panel_col_min = 0;
    panel_col_max = s16(cur_wid - 1);
}

int resize_main_term() { return 0; }
int resize_sub_term() { return 0; }
