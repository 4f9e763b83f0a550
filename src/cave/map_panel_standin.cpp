// Stand-in until map drawing is built: every grid of the panel in its feature's colour and symbol, the
// player as a white "@", with no memory, light or sight.
#include "cave/cave_grid.h"
#include "cave/map_draw.h"
#include "foundation/colors.h"
#include "foundation/term.h"
#include "gamedata/cave_info.h"
#include "interface/panel.h"
#include "player/player_type.h"

namespace {
void draw_grid(int y, int x) {
    const feature_type& f = f_info[cave_grid[y][x].feat];
    byte attr = f.x_char ? f.x_attr : f.d_attr;
    char ch = f.x_char ? f.x_char : f.d_char;
    if (y == player->py && x == player->px) {
        attr = TERM_WHITE;
        ch = '@';
    }
    Term_putch(x - panel_col_min + COL_MAP, y - panel_row_min + ROW_MAP, attr, ch);
}
} // namespace

void redraw_grid(int y, int x) {
    if (y < panel_row_min || y > panel_row_max || x < panel_col_min || x > panel_col_max) return;
    if (y < 0 || y >= cur_hgt || x < 0 || x >= cur_wid) return;
    draw_grid(y, x);
}

void redraw_map() {
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    for (int y = panel_row_min; y <= panel_row_max && y < cur_hgt; y++) {
        int row = y - panel_row_min + ROW_MAP;
        if (row >= h - 1) break;
        for (int x = panel_col_min; x <= panel_col_max && x < cur_wid; x++) {
            int col = x - panel_col_min + COL_MAP;
            if (col >= w) break;
            const feature_type& f = f_info[cave_grid[y][x].feat];
            Term_putch(col, row, f.x_char ? f.x_attr : f.d_attr, f.x_char ? f.x_char : f.d_char);
        }
    }
    move_cursor_to_grid(player->py, player->px);
    Term_putch(player->px - panel_col_min + COL_MAP, player->py - panel_row_min + ROW_MAP, TERM_WHITE, '@');
}

void move_cursor_to_grid(int y, int x) {
    Term_gotoxy(x - panel_col_min + COL_MAP, y - panel_row_min + ROW_MAP);
}
