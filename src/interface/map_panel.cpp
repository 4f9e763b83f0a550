// The map panel. Row 0 of the main terminal is the message line, the last row the status line and the
// 13 columns at the left the sidebar; the map fills the rest but for one column at the right.
#include "interface/map_panel.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/level_state.h"
#include "foundation/term.h"
#include "gamedata/options.h"
#include "platform/display.h"
#include "player/pending_work.h"
#include "player/player_type.h"

s16 panel_row_min, panel_row_max;
s16 panel_col_min, panel_col_max;
s16 panel_row_prt, panel_col_prt;

namespace {

struct panel_steps {
    int width, height;
    int half_width, half_height;
    int max_row, max_col; // largest minimums
};

// A panel of at least one grid and steps of at least one, so the scrolling always ends, even on a
// terminal too small to hold a map.
panel_steps measure_panel() {
    panel_steps s;
    get_panel_size(&s.width, &s.height);
    s.half_width = std::max(1, s.width / 2);
    s.half_height = std::max(1, s.height / 2);
    s.max_row = std::max(0, cur_hgt - s.height);
    s.max_col = std::max(0, cur_wid - s.width);
    return s;
}

int clamp_to(int v, int hi) {
    return std::max(0, std::min(v, hi));
}

// One axis of verify_panel: half steps until the player is inside the margins.
int scroll_axis(int pos, int min, int max_shown, int size, int half, int margin, int largest) {
    int v = min;
    if (pos > max_shown - margin) {
        while (pos > v + size - margin)
            v += half;
        v = std::min(v, largest);
    }
    if (pos < min + margin) {
        while (pos < v + margin)
            v -= half;
        v = std::max(v, 0);
    }
    return v;
}

void request_map_refresh() {
    update_panel_bounds();
    player->update |= PU_MONSTERS;
    player->redraw |= PR_MAP;
}

} // namespace

void get_panel_size(int* width, int* height) {
    int w = 80, h = 24;
    Term_get_size(&w, &h);
    w -= 14;
    h -= 2;
    if (use_bigtile) w /= 2;
    if (use_zoom && zoom_factor > 0) {
        w /= zoom_factor;
        h /= zoom_factor;
    }
    *width = std::max(1, w);
    *height = std::max(1, h);
}

void update_panel_bounds() {
    int w, h;
    get_panel_size(&w, &h);
    panel_row_max = static_cast<s16>(std::min(panel_row_min + h - 1, cur_hgt - 1));
    panel_col_max = static_cast<s16>(std::min(panel_col_min + w - 1, cur_wid - 1));
    panel_row_prt = static_cast<s16>(panel_row_min - 1);
    panel_col_prt = static_cast<s16>(panel_col_min - 13);
}

bool change_panel(int dy, int dx) {
    panel_steps s = measure_panel();
    int row = clamp_to(panel_row_min + dy * s.half_height, s.max_row);
    int col = clamp_to(panel_col_min + dx * s.half_width, s.max_col);
    if (row == panel_row_min && col == panel_col_min) return false;
    panel_row_min = static_cast<s16>(row);
    panel_col_min = static_cast<s16>(col);
    request_map_refresh();
    process_pending_flags();
    return true;
}

void verify_panel() {
    panel_steps s = measure_panel();
    int y = player->py, x = player->px;
    int row, col;
    // A level just entered (or a terminal just resized) has no panel yet: scrolling by half screens
    // towards the player would leave it at the panel's edge, so the first panel is centred on it.
    const bool placing = panel_row_max < panel_row_min || panel_col_max < panel_col_min;
    if (center_player || placing) {
        row = clamp_to(y - s.half_height, s.max_row);
        col = clamp_to(x - s.half_width, s.max_col);
    } else {
        row = scroll_axis(y, panel_row_min, panel_row_max, s.height, s.half_height, 2, s.max_row);
        col = scroll_axis(x, panel_col_min, panel_col_max, s.width, s.half_width, 4, s.max_col);
    }
    if (row == panel_row_min && col == panel_col_min) return;
    panel_row_min = static_cast<s16>(row);
    panel_col_min = static_cast<s16>(col);
    if (disturb_panel && !center_player) disturb(0, 0);
    request_map_refresh();
    player->window |= PW_OVERHEAD;
}

int resize_main_term() {
    if (!level_ready) return 0;
    panel_row_min = cur_hgt;
    panel_row_max = 0;
    panel_col_min = cur_wid;
    panel_col_max = 0;
    verify_panel();
    player->notice |= PN_COMBINE | PN_REORDER;
    player->update |= PU_BONUS | PU_TORCH | PU_BODY | PU_SANITY | PU_HP | PU_MANA | PU_SPELLS | PU_POWERS |
                      PU_UN_VIEW | PU_VIEW | PU_MON_LITE | PU_MONSTERS;
    player->redraw |= PR_EXTRA | PR_BASIC | PR_MAP | PR_WIPE;
    process_pending_flags();
    Term_redraw();
    Term_refresh();
    return 0;
}

int resize_sub_term() {
    if (!level_ready) return 0;
    if (term_windows[0]) Term_select(term_windows[0]);
    Term_xtra(TERM_XTRA_REACT, 0);
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER | PW_M_LIST | PW_IRC | PW_MESSAGE | PW_OVERHEAD |
                      PW_MONSTER | PW_OBJECT;
    process_pending_flags();
    Term_refresh();
    return 0;
}

void install_resize_hooks() {
    for (int i = 0; i < TERM_WINDOWS_MAX; i++)
        if (term_windows[i]) term_windows[i]->resize_hook = i == 0 ? resize_main_term : resize_sub_term;
}
