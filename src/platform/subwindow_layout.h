// Where the sub-windows go when all eight terminals share one screen (the terminal front end): a fixed
// rule of terminal size, views and wished sizes, independent of what draws the cells.
#pragma once

#include <vector>

#include "foundation/term.h"

// The cells a window takes on the screen; shown false when it takes none.
struct layout_region {
    bool shown = false;
    int x = 0, y = 0, cols = 0, rows = 0;
};

// A one-cell rule between regions: `length` cells from (x, y), down when vertical, else across.
struct layout_rule {
    int x, y, length;
    bool vertical;
};

// What a window asks for: whether it has views, and its wished size in cells.
struct layout_wish {
    bool has_view = false;
    int cols = 80, rows = 24;
};

struct subwindow_layout {
    layout_region regions[TERM_WINDOWS_MAX];
    // Has views but no region: not drawn until the terminal grows.
    bool lacks_room[TERM_WINDOWS_MAX] = {};
    std::vector<layout_rule> rules;
};

#define LAYOUT_MAIN_COLS 80
#define LAYOUT_MAIN_ROWS 24
// A sub-window narrower or a band below the main screen lower than this is not shown.
#define LAYOUT_MIN_COLS 20
#define LAYOUT_MIN_ROWS 5

// Window 0 is the main screen and keeps what the others leave, never below 80 x 24. Without views in
// any sub-window it takes the whole terminal. Otherwise the sub-windows with views fill a column on the
// right in window order, as wide as the widest of them but leaving the main screen 80 columns, and only
// when at least 20 wide; those that do not fit there go side by side in a band below the main screen
// when 5 or more rows are left under its 24. Rules of one cell separate the regions.
subwindow_layout subwindow_layout_compute(int term_cols, int term_rows,
                                          const layout_wish wishes[TERM_WINDOWS_MAX]);

// The smallest terminal (fewest cells added, columns first) no smaller than this one that shows
// window w; false when even the largest terminal would not.
bool subwindow_layout_room(int term_cols, int term_rows, const layout_wish wishes[TERM_WINDOWS_MAX], int w,
                           int* need_cols, int* need_rows);
