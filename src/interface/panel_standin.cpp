// Stand-in until the map panel is built: the panel is the part of the level around the player that fits
// the main terminal, and resizing redraws nothing.
#include "interface/panel.h"

#include "cave/cave_grid.h"
#include "foundation/term.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {
// The first panel coordinate that keeps the player in the middle of span cells, within a level of size.
int panel_start(int player_at, int span, int size) {
    int start = player_at - span / 2;
    if (start > size - span) start = size - span;
    return start < 0 ? 0 : start;
}
} // namespace

// The panel stays while the player is well inside it, and is centred on the player again otherwise.
void verify_panel() {
    int w = 80, h = 24;
    Term_get_size(&w, &h);
    int rows = h - ROW_MAP - 1, cols = w - COL_MAP - 1;
    bool inside = player->py >= panel_row_min + 2 && player->py <= panel_row_max - 2 &&
                  player->px >= panel_col_min + 2 && player->px <= panel_col_max - 2;
    if (inside && panel_row_max - panel_row_min + 1 == rows && panel_col_max - panel_col_min + 1 == cols) return;
    panel_row_min = s16(panel_start(player->py, rows, cur_hgt));
    panel_col_min = s16(panel_start(player->px, cols, cur_wid));
    panel_row_max = s16(panel_row_min + rows - 1);
    panel_col_max = s16(panel_col_min + cols - 1);
    panel_row_prt = s16(panel_row_min - ROW_MAP);
    panel_col_prt = s16(panel_col_min - COL_MAP);
    player->redraw |= PR_MAP;
}

int resize_main_term() { return 0; }
int resize_sub_term() { return 0; }
