// The level shrunk to a terminal: each cell shows the grid of highest priority among those that fall
// into it, and the player always wins its cell.
#include "cave/scaled_map.h"

#include <algorithm>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_glyph.h"
#include "cave/map_draw.h"
#include "foundation/inkey.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "platform/display.h"
#include "player/player_type.h"

namespace {

struct map_priority {
    int feat;
    byte priority;
};

// Scanned in this order; the first feature whose glyph matches decides.
const map_priority map_priorities[] = {
    {0, 2},   {1, 5},   {48, 10}, {51, 11},  {50, 12},  {49, 13},  {98, 14}, {4, 15},  {5, 15},
    {32, 17}, {55, 19}, {54, 19}, {100, 19}, {187, 20}, {84, 20},  {85, 20}, {86, 20}, {88, 20},
    {89, 20}, {87, 20}, {96, 20}, {97, 20},  {90, 20},  {91, 20},  {92, 20}, {93, 20}, {94, 20},
    {2, 22},  {15, 22}, {6, 25},  {7, 25},   {180, 25}, {179, 25}, {14, 25}, {13, 25},
};

const byte player_priority = 255;
// A store's entrance wears its store's symbol, which no feature of the table has: it ranks with the doors,
// above the building's walls that share its cell.
const byte shop_priority = 25;

// Row or column of the shrunk map for a level row or column. A level that fits is drawn one grid to a
// cell: spread over the whole terminal it would leave blank rows and columns between its grids, cutting
// every corridor. A level one grid tall maps to cell 0.
int scaled(int i, int cells, int grids) {
    if (grids <= cells) return i;
    return grids > 1 ? i * (cells - 1) / (grids - 1) : 0;
}

// Whether the glyph shows the feature: its own colour, or, for a staircase, the colour it takes when
// it leads into another dungeon (such a staircase would otherwise rank as plain rock and be lost).
bool glyph_shows_feature(int feat, byte a, char c) {
    const feature_type& f = f_info[feat];
    if (f.x_char != c) return false;
    return f.x_attr == a || ((feat == FEAT_MORE || feat == FEAT_LESS) && a == BRANCH_STAIR_ATTR);
}

} // namespace

byte grid_map_priority(byte a, char c) {
    for (const map_priority& p : map_priorities)
        if (p.feat < max_f_idx && glyph_shows_feature(p.feat, a, c)) return p.priority;
    return 20;
}

void draw_scaled_map(int* cy, int* cx) {
    *cy = *cx = 0;
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    if (use_bigtile) w /= 2;
    if (use_zoom) {
        w /= 2;
        h /= 2;
    }
    if (w < 3 || h < 3) return;

    byte saved_special = view_special_lite, saved_granite = view_granite_lite;
    view_special_lite = view_granite_lite = FALSE;
    struct cell {
        byte a = 1, ta = 1, ea = 0;
        char c = ' ', tc = ' ', ec = 0;
        byte priority = 0;
    };
    std::vector<cell> cells(size_t(w) * size_t(h));
    for (int i = 0; i < cur_hgt; i++) {
        for (int j = 0; j < cur_wid; j++) {
            int row = scaled(i, h, cur_hgt), col = scaled(j, w, cur_wid);
            cell g;
            grid_glyph(i, j, &g.a, &g.c, &g.ta, &g.tc, &g.ea, &g.ec);
            g.priority = grid_map_priority(g.a, g.c);
            if (cave_grid[i][j].feat == FEAT_SHOP && g.c != ' ') g.priority = std::max(g.priority, shop_priority);
            if (i == player->py && j == player->px) {
                g.priority = player_priority;
                *cy = row * grid_cell_height();
                *cx = col * grid_cell_width();
            }
            cell& here = cells[size_t(row) * size_t(w) + size_t(col)];
            if (g.priority > here.priority) here = g;
        }
    }
    for (int row = 0; row < h; row++) {
        for (int col = 0; col < w; col++) {
            const cell& g = cells[size_t(row) * size_t(w) + size_t(col)];
            put_grid_cells(col * grid_cell_width(), row * grid_cell_height(), g.a, g.c, g.ta, g.tc, g.ea,
                           g.ec);
        }
    }
    view_special_lite = saved_special;
    view_granite_lite = saved_granite;
}

namespace {
// Zoom on or off, applied by resizing the terminal to its own size.
void set_zoom(bool8 on) {
    int w = 0, h = 0;
    use_zoom = on;
    Term_get_size(&w, &h);
    Term_set_size(w, h);
}
} // namespace

void do_cmd_full_map() {
    bool8 saved_zoom = use_zoom;
    if (saved_zoom) set_zoom(FALSE);
    screen_busy = true;
    screen_save();
    prt("Please wait...", 0, 0);
    Term_refresh();
    Term_clear();
    int cy = 0, cx = 0;
    draw_scaled_map(&cy, &cx);
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    put_str_white("Hit any key to continue", h - 1, std::max(0, (w - 23) / 2));
    Term_gotoxy(cx, cy);
    inkey();
    if (saved_zoom) set_zoom(saved_zoom);
    screen_load();
    screen_busy = false;
}
