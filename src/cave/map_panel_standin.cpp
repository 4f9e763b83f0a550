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

