// Holding windows to the displays' room.
#include "platform/window_room.h"

#include <algorithm>

#include "platform/term_windows.h"

namespace {

// The overlap of two spans, 0 when they do not meet.
s64 overlap(s64 a, s64 a_len, s64 b, s64 b_len) {
    return std::max<s64>(0, std::min(a + a_len, b + b_len) - std::max(a, b));
}

// One direction of the hold: cells, then the tile.
void hold_span(u32* cells, u32 min_cells, u32* tile, u32 border, int room) {
    s64 space = static_cast<s64>(room) - border;
    if (space < 1) space = 1;
    if (static_cast<s64>(*cells) * *tile <= space) return;
    *cells = std::max<u32>(min_cells, static_cast<u32>(space / *tile));
    if (static_cast<s64>(*cells) * *tile <= space) return;
    *tile = std::max<u32>(1, static_cast<u32>(space / *cells));
}

// The position on a span of room for a window of that length: where it is, moved just far enough to
// lie wholly on the span, or at the span's start when it is longer.
int place_on(s64 at, s64 len, const screen_area& a, bool across) {
    s64 start = across ? a.x : a.y, room = across ? a.w : a.h;
    return static_cast<int>(std::max(start, std::min(at, start + room - len)));
}

} // namespace

const screen_area* window_display(const std::vector<screen_area>& areas, int x, int y, int w, int h) {
    const screen_area* best = areas.empty() ? nullptr : &areas[0];
    s64 most = 0;
    for (const screen_area& a : areas) {
        s64 shared = overlap(x, w, a.x, a.w) * overlap(y, h, a.y, a.h);
        if (shared > most) most = shared, best = &a;
    }
    return best;
}

void window_hold_to_room(window_record* w, u32 min_cols, u32 min_rows, const screen_area& room) {
    hold_span(&w->cols, min_cols, &w->tile_wid, w->border_left + w->border_right, room.w);
    hold_span(&w->rows, min_rows, &w->tile_hgt, w->border_top + w->border_bottom, room.h);
}

void window_bring_on_screen(window_record* w, const std::vector<screen_area>& areas) {
    if (areas.empty()) return;
    s64 wid = w->window_wid, hgt = w->window_hgt;
    for (const screen_area& a : areas)
        if (overlap(w->pos_x, wid, a.x, a.w) >= std::min<s64>(WINDOW_GRIP, wid) &&
            overlap(w->pos_y, hgt, a.y, a.h) >= std::min<s64>(WINDOW_GRIP, hgt))
            return;
    w->pos_x = place_on(w->pos_x, wid, areas[0], true);
    w->pos_y = place_on(w->pos_y, hgt, areas[0], false);
}
