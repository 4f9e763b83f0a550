// The rule that places the sub-windows beside and below the main screen on one shared screen.
#include "platform/subwindow_layout.h"

#include <algorithm>

namespace {

// The sub-windows with views, in window order.
std::vector<int> windows_with_views(const layout_wish wishes[]) {
    std::vector<int> out;
    // Starts at 1 because window 0 is the main screen, which gets its region separately.
    for (int i = 1; i < TERM_WINDOWS_MAX; i++)
        if (wishes[i].has_view) out.push_back(i);
    return out;
}

// Stacks what fits into the column right of the main screen; returns the windows left over.
std::vector<int> place_column(subwindow_layout* l, int term_cols, int term_rows, const layout_wish wishes[],
                              const std::vector<int>& views, int* main_cols) {
    int widest = 0;
    for (int i : views)
        widest = std::max(widest, wishes[i].cols);
    // The 1 is the rule's column. A terminal of 120 columns and a widest wish of 80 give width 39
    // and x 81, with the rule in column 80 and 80 columns for the main screen.
    int width = std::min(widest, term_cols - LAYOUT_MAIN_COLS - 1);
    if (width < LAYOUT_MIN_COLS) return views;
    int x = term_cols - width, y = 0;
    std::vector<int> rest;
    for (int i : views) {
        int rows = std::min(wishes[i].rows, term_rows - y);
        // A window may be cut short, but not below 5 rows unless it asked for fewer. In 30 rows,
        // two windows wishing 24 get 24 and 5; in 29 rows the second has only 4 left and is passed
        // on. Later, shorter windows are still tried.
        if (rows < 1 || rows < std::min(wishes[i].rows, LAYOUT_MIN_ROWS)) {
            rest.push_back(i);
            continue;
        }
        if (y > 0) l->rules.push_back({x, y - 1, width, false});
        // Column windows all get the full column width, even those that wished for less.
        l->regions[i] = {true, x, y, width, rows};
        y += rows + 1;
    }
    // The main screen gives up columns only when something was really placed.
    if (rest.size() < views.size()) {
        *main_cols = x - 1;
        l->rules.push_back({x - 1, 0, term_rows, true});
    }
    return rest;
}

// Puts what fits side by side in the band below the main screen; returns the windows left over.
std::vector<int> place_band(subwindow_layout* l, int term_rows, const layout_wish wishes[],
                            const std::vector<int>& left, int main_cols, int* main_rows) {
    int band = term_rows - LAYOUT_MAIN_ROWS - 1;
    if (band < LAYOUT_MIN_ROWS || left.empty()) return left;
    int tallest = 0;
    for (int i : left)
        tallest = std::max(tallest, wishes[i].rows);
    // No taller than the tallest wish, so the main screen keeps the spare rows: 40 rows leave a
    // band of 15, but a tallest wish of 10 uses just 10.
    int rows = std::min(band, tallest);
    int y = term_rows - rows, x = 0;
    std::vector<int> rest;
    for (int i : left) {
        int cols = std::min(wishes[i].cols, main_cols - x);
        if (cols < 1 || cols < std::min(wishes[i].cols, LAYOUT_MIN_COLS)) {
            rest.push_back(i);
            continue;
        }
        if (x > 0) l->rules.push_back({x - 1, y, rows, true});
        l->regions[i] = {true, x, y, cols, std::min(rows, wishes[i].rows)};
        x += cols + 1;
    }
    if (rest.size() < left.size()) {
        *main_rows = y - 1;
        l->rules.push_back({0, y - 1, main_cols, false});
    }
    return rest;
}

} // namespace

subwindow_layout subwindow_layout_compute(int term_cols, int term_rows, const layout_wish wishes[]) {
    subwindow_layout l;
    int main_cols = term_cols, main_rows = term_rows;
    std::vector<int> views = windows_with_views(wishes);
    // The column goes first because the band may only be as wide as the main screen it leaves.
    std::vector<int> left = place_column(&l, term_cols, term_rows, wishes, views, &main_cols);
    for (int i : place_band(&l, term_rows, wishes, left, main_cols, &main_rows))
        l.lacks_room[i] = true;
    // On a terminal below 80 x 24 this region is larger than the terminal itself.
    l.regions[0] = {true, 0, 0, std::max(main_cols, LAYOUT_MAIN_COLS), std::max(main_rows, LAYOUT_MAIN_ROWS)};
    return l;
}

bool subwindow_layout_room(int term_cols, int term_rows, const layout_wish wishes[], int w, int* need_cols,
                           int* need_rows) {
    int cols0 = std::max(term_cols, LAYOUT_MAIN_COLS), rows0 = std::max(term_rows, LAYOUT_MAIN_ROWS);
    for (int added = 0; added <= 2 * TERM_SIZE_MAX; added++) {
        // Tries each split of the same total, most columns first. From 80 x 24 with one window
        // wishing 80 x 24, a column would need 21 more columns but a band only 6 more rows, so the
        // answer is 80 x 30.
        for (int dc = added; dc >= 0; dc--) {
            int cols = cols0 + dc, rows = rows0 + added - dc;
            if (cols > TERM_SIZE_MAX || rows > TERM_SIZE_MAX) continue;
            if (!subwindow_layout_compute(cols, rows, wishes).regions[w].shown) continue;
            *need_cols = cols;
            *need_rows = rows;
            return true;
        }
    }
    return false;
}
