// Remembering grids and drawing them into the map panel: a grid takes one cell, or a block of cells
// with big tiles (two columns) and zoom (zoom_factor in both directions).
#include "cave/map_draw.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_glyph.h"
#include "cave/view_plane.h"
#include "foundation/screen_save.h"
#include "foundation/term.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "interface/map_panel.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "platform/display.h"
#include "player/player_type.h"

namespace {

// Both panel limits are inclusive. The in_bounds test also drops panel positions that lie off the
// level.
bool on_panel(int y, int x) {
    return y >= panel_row_min && y <= panel_row_max && x >= panel_col_min && x <= panel_col_max &&
           in_bounds(y, x);
}

// Follows next_o_idx from the grid's first object until index 0. The step cap ends the walk even
// if the links form a loop.
void mark_pile_seen(const cave_type* g) {
    int steps = 0;
    for (int o = g->o_idx; o_list && o > 0 && o < max_o_idx && steps < max_o_idx; steps++) {
        o_list[o].marked = TRUE;
        o = o_list[o].next_o_idx;
    }
}

// A mimic's object hangs on the monster's hold_o_idx, not on the grid's pile, so mark_pile_seen
// does not reach it.
void mark_mimic_object_seen(const cave_type* g) {
    if (!m_list || g->m_idx <= 0 || g->m_idx >= max_m_idx) return;
    const monster_type* m_ptr = &m_list[g->m_idx];
    if (!m_ptr->r_idx || !(race_info_idx(m_ptr->r_idx, m_ptr->ego)->flags9 & RF9_MIMIC)) return;
    if (o_list && m_ptr->hold_o_idx > 0 && m_ptr->hold_o_idx < max_o_idx)
        o_list[m_ptr->hold_o_idx].marked = TRUE;
}

} // namespace

int grid_cell_height() {
    return use_zoom ? zoom_factor : 1;
}

// Zoom widens the big tile too: zoom_factor 2 with big tiles makes a grid 4 columns by 2 rows.
int grid_cell_width() {
    return (use_bigtile ? 2 : 1) * grid_cell_height();
}

// The panel's top grid sits on screen row 1. At zoom_factor 2, the grid three rows below it starts
// at row 1 + 3 * 2 = 7.
int grid_screen_row(int y) {
    return 1 + (y - panel_row_min) * grid_cell_height();
}

int grid_screen_col(int x) {
    return 13 + (x - panel_col_min) * grid_cell_width();
}

// The grid's own picture goes in the top left cell; the others get filler. A set high bit in the
// attribute means a tile, whose filler spans the whole block, while a text symbol gets blanks
// along its first row.
void put_grid_cells(int col, int row, byte a, char c, byte ta, char tc, byte ea, char ec) {
    int w = grid_cell_width(), h = grid_cell_height();
    if (w > 1 || h > 1) {
        bool tile = a & 0x80;
        for (int dy = 0; dy < (tile ? h : 1); dy++) {
            for (int dx = 0; dx < w; dx++) {
                if (!dx && !dy) continue;
                if (tile)
                    Term_put_cell(col + dx, row + dy, 255, char(255), 255, char(255), 0, 0);
                else
                    Term_put_cell(col + dx, row + dy, 1, ' ', 1, ' ', 0, 0);
            }
        }
    }
    Term_put_cell(col, row, a, c, ta, tc, ea, ec);
}

// Needs a grid on the level, as cave_grid is indexed unchecked. Objects are marked before the
// CAVE_MARK test, so one that arrives on an already remembered grid is still noticed.
void remember_grid(int y, int x) {
    cave_type* g = &cave_grid[y][x];
    if (!cave_seen(y, x)) return;
    mark_pile_seen(g);
    mark_mimic_object_seen(g);
    if (g->info & CAVE_MARK) return;
    u32 flags = f_info[g->feat].flags1;
    // Anything but a floor is remembered at once; a floor needs one of the other conditions, such
    // as being lit while view_perma_grids is on.
    if (!(flags & FF1_FLOOR) || (flags & FF1_REMEMBER) || (g->info & CAVE_TRDT) ||
        ((g->info & CAVE_GLOW) && view_perma_grids) || view_torch_grids)
        g->info |= CAVE_MARK;
}

// While a full-screen view covers the map nothing is drawn there; the map is drawn whole when it goes.
void redraw_grid(int y, int x) {
    if (!on_panel(y, x) || full_screen_active) return;
    byte a, ta, ea;
    char c, tc, ec;
    grid_glyph(y, x, &a, &c, &ta, &tc, &ea, &ec);
    put_grid_cells(grid_screen_col(x), grid_screen_row(y), a, c, ta, tc, ea, ec);
}

void redraw_map() {
    // The cursor's state is saved, switched off for the drawing and put back at the end.
    int cursor = 0;
    Term_query_cursor(&cursor);
    Term_set_cursor(0);
    for (int y = panel_row_min; y <= panel_row_max; y++)
        for (int x = panel_col_min; x <= panel_col_max; x++)
            redraw_grid(y, x);
    redraw_grid(player->py, player->px);
    Term_set_cursor(cursor);
}

// Draws over the map without changing the grid, so the next redraw_grid there replaces the symbol.
void print_at_grid(char c, byte a, int y, int x) {
    if (!on_panel(y, x) || full_screen_active) return;
    put_grid_cells(grid_screen_col(x), grid_screen_row(y), a, c, a, c, 0, 0);
}

// Makes no panel test: a grid above or left of the panel gives a position before row 1 or column
// 13.
void move_cursor_to_grid(int y, int x) {
    Term_gotoxy(grid_screen_col(x), grid_screen_row(y));
}
