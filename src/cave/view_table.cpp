// The view table: the slopes through every grid of one octant, found once so the sweep only tests masks.
#include "cave/view_table.h"

#include <algorithm>
#include <memory>

#include "cave/grid_tests.h"
#include "foundation/exits.h"
#include "foundation/format.h"

// Builds the octant table in two passes over a scratch block. The first gathers the distinct
// corner slopes and each grid's slope range, then sorts the slopes; the second turns the ranges
// into bit masks while it links the grids breadth first from the centre. The sort must come before
// the masks, because a bit's number is its slope's index in the sorted list. Counts or masks that
// do not fit the fixed sizes end the program.
view_grid_type view_table[VIEW_MAX_GRIDS];

namespace {

// What the construction needs beside the table itself.
struct view_scratch {
    int slope_count = 0;
    s32 slopes[VIEW_MAX_SLOPES] = {};
    s32 slope_min[MAX_SIGHT + 1][MAX_SIGHT + 1];
    s32 slope_max[MAX_SIGHT + 1][MAX_SIGHT + 1];
};

[[noreturn]] void view_table_fatal(const char* fmt, int a, int b) {
    format_quit(fmt, a, b);
}

// A slope outside (0, VIEW_SCALE] still widens the grid's range but is not listed. Grid (1, 1)
// gives 33333, 100000, 100000 and 300000: its range is 33333 to 300000, and 300000 stays off the
// list.
void note_slope(view_scratch& s, int y, int x, s32 m) {
    if (m > 0 && m <= VIEW_SCALE) {
        bool known = std::find(s.slopes, s.slopes + s.slope_count, m) != s.slopes + s.slope_count;
        if (!known) {
            if (s.slope_count >= VIEW_MAX_SLOPES)
                view_table_fatal("Too many slopes (%d)!", VIEW_MAX_SLOPES, 0);
            s.slopes[s.slope_count++] = m;
        }
    }
    s.slope_min[y][x] = std::min(s.slope_min[y][x], m);
    s.slope_max[y][x] = std::max(s.slope_max[y][x], m);
}

// Integer corner slopes, exactly as the table has always been built (a float slip changes the masks).
void collect_slopes(view_scratch& s) {
    int grids = 0;
    for (int y = 0; y <= MAX_SIGHT; y++) {
        for (int x = y; x <= MAX_SIGHT; x++) {
            if (distance(0, 0, y, x) > MAX_SIGHT) continue;
            s.slope_min[y][x] = 999999999;
            s.slope_max[y][x] = 0;
            if (grids >= VIEW_MAX_GRIDS)
                view_table_fatal("Too many grids (%d >= %d)!", grids, VIEW_MAX_GRIDS);
            grids++;
            // Even at y = 20 the largest numerator is 2050000000, which still fits a 32-bit int.
            note_slope(s, y, x, (100000000 * y - 50000000) / (1000 * x + 500));
            note_slope(s, y, x, (100000000 * y - 50000000) / (1000 * x - 500));
            note_slope(s, y, x, (100000000 * y + 50000000) / (1000 * x + 500));
            note_slope(s, y, x, (100000000 * y + 50000000) / (1000 * x - 500));
        }
    }
    if (grids < VIEW_MAX_GRIDS) view_table_fatal("Too few grids (%d < %d)!", grids, VIEW_MAX_GRIDS);
    if (s.slope_count < VIEW_MAX_SLOPES)
        view_table_fatal("Too few slopes (%d < %d)!", s.slope_count, VIEW_MAX_SLOPES);
    std::sort(s.slopes, s.slopes + s.slope_count);
}

void fill_entry(const view_scratch& s, view_grid_type* e, int y, int x, bool centre) {
    const int oy[8] = {y, x, x, y, -y, -x, -x, -y};
    const int ox[8] = {x, y, -y, -x, -x, -y, y, x};
    for (int o = 0; o < 8; o++) {
        e->grid_y[o] = static_cast<s16>(oy[o]);
        e->grid_x[o] = static_cast<s16>(ox[o]);
    }
    e->bits_0 = e->bits_1 = e->bits_2 = e->bits_3 = 0;
    u32* words[4] = {&e->bits_0, &e->bits_1, &e->bits_2, &e->bits_3};
    // Both comparisons are strict, so a slope that only touches the grid's outermost corner does
    // not count as passing through. Slope 40 lands in bits_1 as bit 8.
    for (int i = 0; !centre && i < s.slope_count; i++)
        if (s.slope_min[y][x] < s.slopes[i] && s.slopes[i] < s.slope_max[y][x])
            *words[i / 32] |= 1u << (i % 32);
    e->y = static_cast<byte>(y);
    e->x = static_cast<byte>(x);
    e->d = static_cast<byte>(distance(0, 0, y, x));
}

void build_entries(const view_scratch& s) {
    int queued = 1;
    fill_entry(s, &view_table[0], 0, 0, true);
    // Comparing with the last entry alone is enough to avoid duplicates: (0, 1) queues (0, 2) and
    // (1, 2), then (1, 1) asks for (1, 2) and finds it last.
    auto link = [&](int y, int x) -> view_grid_type* {
        if (distance(0, 0, y, x) > MAX_SIGHT) return &view_table[0];
        view_grid_type* last = &view_table[queued - 1];
        if (last->y != y || last->x != x) {
            if (queued >= VIEW_MAX_GRIDS)
                view_table_fatal("Too many grids (%d >= %d)!", queued, VIEW_MAX_GRIDS);
            view_grid_type* e = &view_table[queued++];
            e->y = static_cast<byte>(y);
            e->x = static_cast<byte>(x);
            return e;
        }
        return last;
    };
    for (int i = 0; i < queued; i++) {
        view_grid_type* e = &view_table[i];
        int y = e->y, x = e->x;
        fill_entry(s, e, y, x, i == 0);
        e->next_0 = link(y, x + 1);
        e->next_1 = link(y + 1, x + 1);
        // Replaced only after both link calls, since the centre's first call is what queues (0,
        // 1).
        if (y == x) e->next_0 = e->next_1;
    }
    // Entries 1 and 2 are (0, 1) and (1, 1); the last word has 126 - 96 = 30 slopes, hence
    // 0x3FFFFFFF.
    const view_grid_type& a = view_table[1];
    const view_grid_type& b = view_table[2];
    if ((a.bits_0 | b.bits_0) != 0xFFFFFFFFu || (a.bits_1 | b.bits_1) != 0xFFFFFFFFu ||
        (a.bits_2 | b.bits_2) != 0xFFFFFFFFu || (a.bits_3 | b.bits_3) != 0x3FFFFFFFu)
        quit("Incorrect bit masks!");
}

} // namespace

void init_view_table() {
    auto scratch = std::make_unique<view_scratch>();
    collect_slopes(*scratch);
    build_entries(*scratch);
}
