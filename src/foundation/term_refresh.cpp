// Term_refresh: sends what changed between the screen the engine drew and the one the front end shows,
// as runs of text, wipes and pictures, then places the cursor.
#include <cstring>

#include "foundation/term.h"
#include "foundation/term_movie.h"
#include "interface/cmovie.h"

namespace {

// Stand-ins for hooks the front end left unset: they draw nothing and report failure.
int refresh_no_cursor(int, int) {
    return -1;
}
int refresh_no_wipe(int, int, int) {
    return -1;
}
int refresh_no_text(int, int, int, byte, const char*) {
    return -1;
}
int refresh_no_pict(int, int, int, const byte*, const char*, const byte*, const char*, const byte*,
                    const char*) {
    return -1;
}

struct refresh_hooks {
    term_cursor_hook_fn cursor;
    term_wipe_hook_fn wipe;
    term_text_hook_fn text;
    term_pict_hook_fn pict;
};

// One row being scanned, with the pending text run.
struct row_scan {
    term_type* t;
    const refresh_hooks* hooks;
    int y;
    int run_x = 0;
    // Zero means no run is pending; run_x then has no meaning until join_run sets it.
    int run_n = 0;
    byte run_attr = 0;
};

bool main_layer_same(const term_screen_type* a, const term_screen_type* b, int x, int y) {
    return a->attrs[y][x] == b->attrs[y][x] && a->chars[y][x] == b->chars[y][x];
}

bool all_layers_same(const term_screen_type* a, const term_screen_type* b, int x, int y) {
    return main_layer_same(a, b, x, y) && a->terrain_attrs[y][x] == b->terrain_attrs[y][x] &&
           a->terrain_chars[y][x] == b->terrain_chars[y][x] &&
           a->overlay_attrs[y][x] == b->overlay_attrs[y][x] &&
           a->overlay_chars[y][x] == b->overlay_chars[y][x];
}

void copy_cell(term_screen_type* to, const term_screen_type* from, int x, int y) {
    to->attrs[y][x] = from->attrs[y][x];
    to->chars[y][x] = from->chars[y][x];
    to->terrain_attrs[y][x] = from->terrain_attrs[y][x];
    to->terrain_chars[y][x] = from->terrain_chars[y][x];
    to->overlay_attrs[y][x] = from->overlay_attrs[y][x];
    to->overlay_chars[y][x] = from->overlay_chars[y][x];
}

// Passes pointers to the first cell in each layer; the hook reads n neighbouring cells from there,
// so x + n must stay within the row.
void send_pict(const refresh_hooks* hooks, const term_screen_type* s, int x, int y, int n) {
    hooks->pict(x, y, n, &s->attrs[y][x], &s->chars[y][x], &s->terrain_attrs[y][x], &s->terrain_chars[y][x],
                &s->overlay_attrs[y][x], &s->overlay_chars[y][x]);
}

// A run in attribute 0 is wiped unless the front end wants blanks as text.
void flush_run(row_scan& r) {
    if (r.run_n == 0) return;
    // The text pointer leads straight into the row of the current screen and has no terminator
    // after the run, so the hook must rely on the count.
    if (r.run_attr || r.t->text_for_blank)
        r.hooks->text(r.run_x, r.y, r.run_n, r.run_attr, &r.t->current->chars[r.y][r.run_x]);
    else
        r.hooks->wipe(r.run_x, r.y, r.run_n);
    r.run_n = 0;
}

void join_run(row_scan& r, int x, byte attr) {
    // The old run goes out before run_attr changes, because flush_run sends it with that
    // attribute. Cells 4 and 5 in attribute 1 followed by cell 6 in attribute 2 send a run of two
    // at 4 and start a new one at 6.
    if (attr != r.run_attr) {
        flush_run(r);
        r.run_attr = attr;
    }
    if (r.run_n == 0) r.run_x = x;
    r.run_n++;
}

// Only the attribute and character layer is compared, so a cell whose terrain or overlay alone
// changed is skipped and its shown copy stays as it was.
void refresh_row_text(row_scan& r, int x1, int x2) {
    term_screen_type* shown = r.t->shown;
    const term_screen_type* cur = r.t->current;
    r.run_attr = r.t->blank_attr;
    for (int x = x1; x <= x2; x++) {
        if (main_layer_same(cur, shown, x, r.y)) {
            flush_run(r);
            continue;
        }
        // The shown screen is updated before the run is sent and the hook's result is ignored, so
        // a failed draw isn't repeated by the next refresh unless the cell changes again.
        copy_cell(shown, cur, x, r.y);
        join_run(r, x, cur->attrs[r.y][x]);
    }
    flush_run(r);
}

// As the text strategy, but a cell with the high attribute bit is a one-cell picture and a filler cell
// of an enlarged tile sends nothing (it ends a pending run, which is sent).
void refresh_row_mixed(row_scan& r, int x1, int x2) {
    term_screen_type* shown = r.t->shown;
    const term_screen_type* cur = r.t->current;
    r.run_attr = r.t->blank_attr;
    for (int x = x1; x <= x2; x++) {
        if (all_layers_same(cur, shown, x, r.y)) {
            flush_run(r);
            continue;
        }
        copy_cell(shown, cur, x, r.y);
        byte attr = cur->attrs[r.y][x];
        // This test must come before the high-bit test: the filler value 255 has that bit set too
        // and would otherwise be sent as a picture.
        if (attr == TERM_TILE_FILLER) {
            flush_run(r);
        } else if (attr & 0x80) {
            flush_run(r);
            send_pict(r.hooks, cur, x, r.y, 1);
        } else {
            join_run(r, x, attr);
        }
    }
    flush_run(r);
}

// Joins neighbouring changed cells into one picture call whatever their attributes are. If cells 3
// to 5 differ and 6 doesn't, the call goes out at x = 6 with start 3 and count 3.
void refresh_row_pict(row_scan& r, int x1, int x2) {
    term_screen_type* shown = r.t->shown;
    const term_screen_type* cur = r.t->current;
    int start = -1;
    for (int x = x1; x <= x2; x++) {
        if (all_layers_same(cur, shown, x, r.y)) {
            if (start >= 0) send_pict(r.hooks, cur, start, r.y, x - start);
            start = -1;
            continue;
        }
        copy_cell(shown, cur, x, r.y);
        if (start < 0) start = x;
    }
    // Sends a run that reaches the end of the range: start 8 with x2 = 10 gives 3 cells.
    if (start >= 0) send_pict(r.hooks, cur, start, r.y, x2 + 1 - start);
}

void total_erase(term_type* t) {
    if (term_movie_recording_main()) {
        term_movie_write_step();
        std::fputs("C:\n", cmovie_file);
        cmovie_paused = FALSE;
    }
    Term_xtra(TERM_XTRA_CLEAR, 0);
    term_screen_type* s = t->shown;
    // With the shown cursor marked invisible, erase_old_cursor does nothing after a clear.
    s->cursor_unusable = s->cursor_visible = FALSE;
    s->cursor_x = s->cursor_y = 0;
    // The shown screen must match the cleared display, since the row scans send only cells that
    // differ from it.
    for (int y = 0; y < t->height; y++) {
        std::memset(s->attrs[y], t->blank_attr, t->width);
        std::memset(s->chars[y], t->blank_char, t->width);
        std::memset(s->terrain_attrs[y], t->blank_attr, t->width);
        std::memset(s->terrain_chars[y], t->blank_char, t->width);
        std::memset(s->overlay_attrs[y], t->blank_attr, t->width);
        std::memset(s->overlay_chars[y], t->blank_char, t->width);
    }
    term_mark_all_dirty();
    t->total_erase = FALSE;
}

// Puts back what the shown screen holds under the soft cursor, hiding it.
void erase_old_cursor(term_type* t, const refresh_hooks* hooks) {
    // Reads the shown screen rather than the current one; cells the engine has changed since are
    // sent afterwards by refresh_rows.
    const term_screen_type* s = t->shown;
    if (s->cursor_unusable || !s->cursor_visible) return;
    int x = s->cursor_x, y = s->cursor_y;
    byte attr = s->attrs[y][x];
    if (t->all_pictures || (t->high_pictures && (attr & 0x80)))
        send_pict(hooks, s, x, y, 1);
    else if (attr || t->text_for_blank)
        hooks->text(x, y, 1, attr, &s->chars[y][x]);
    else
        hooks->wipe(x, y, 1);
}

void refresh_rows(term_type* t, const refresh_hooks* hooks) {
    int w = t->width, h = t->height;
    if (t->dirty_top > t->dirty_bottom) return;
    if (t->spare_corner && t->dirty_bottom == h - 1) {
        // The corner cell is never drawn; a one-column terminal then has nothing to draw in that row.
        if (w < 2) {
            t->dirty_left[h - 1] = w;
            t->dirty_right[h - 1] = 0;
        } else if (t->dirty_right[h - 1] > w - 2) {
            // With a width of 80, a right edge of 79 is pulled back to 78, so column 79 of the
            // bottom row is neither sent nor copied to the shown screen.
            t->dirty_right[h - 1] = w - 2;
        }
    }
    for (int y = t->dirty_top; y <= t->dirty_bottom; y++) {
        int x1 = t->dirty_left[y], x2 = t->dirty_right[y];
        // A left edge beyond the right one marks a row with nothing to send.
        if (x1 > x2) continue;
        if (term_movie_recording_main()) {
            cmovie_write_row(y);
            cmovie_paused = FALSE;
        }
        row_scan r{t, hooks, y};
        if (t->all_pictures)
            refresh_row_pict(r, x1, x2);
        else if (t->high_pictures)
            refresh_row_mixed(r, x1, x2);
        else
            refresh_row_text(r, x1, x2);
        // Left = width and right = 0 is the empty range, which the next change to the row can
        // widen from either side.
        t->dirty_left[y] = w;
        t->dirty_right[y] = 0;
        if (!t->no_row_flush) Term_xtra(TERM_XTRA_FROSH, y);
    }
    // Top = height and bottom = 0 likewise says that no row is dirty, which Term_refresh tests
    // before doing any work.
    t->dirty_top = h;
    t->dirty_bottom = 0;
}

void place_new_cursor(term_type* t, const refresh_hooks* hooks) {
    const term_screen_type* s = t->current;
    // A drawn cursor is painted only when usable and visible; otherwise the hook still receives a
    // position even while the cursor is hidden.
    if (t->drawn_cursor) {
        if (!s->cursor_unusable && s->cursor_visible) hooks->cursor(s->cursor_x, s->cursor_y);
        return;
    }
    if (s->cursor_unusable) {
        // An unusable cursor is parked in the last column of its row.
        hooks->cursor(t->width - 1, s->cursor_y);
    } else if (!s->cursor_visible) {
        hooks->cursor(s->cursor_x, s->cursor_y);
    } else {
        hooks->cursor(s->cursor_x, s->cursor_y);
        Term_xtra(TERM_XTRA_SHAPE, 1);
    }
}

bool cursor_same(const term_screen_type* a, const term_screen_type* b) {
    return a->cursor_unusable == b->cursor_unusable && a->cursor_visible == b->cursor_visible &&
           a->cursor_x == b->cursor_x && a->cursor_y == b->cursor_y;
}

} // namespace

int Term_refresh() {
    term_type* t = Term;
    if (!t || !t->mapped) return 1;
    // A pending total erase forces the refresh even when no row is dirty and the cursor hasn't
    // changed.
    if (t->dirty_top > t->dirty_bottom && cursor_same(t->current, t->shown) && !t->total_erase) return 1;

    refresh_hooks hooks{
        t->cursor_hook ? t->cursor_hook : refresh_no_cursor, t->wipe_hook ? t->wipe_hook : refresh_no_wipe,
        t->text_hook ? t->text_hook : refresh_no_text, t->pict_hook ? t->pict_hook : refresh_no_pict};

    // Must come first: it resets the shown screen and marks all rows dirty, and the steps below
    // depend on both.
    if (t->total_erase) total_erase(t);

    // The old cursor is removed before the new one is placed; in the other order, a cursor that
    // stayed on its cell would be painted over.
    if (t->drawn_cursor)
        erase_old_cursor(t, &hooks);
    else if (t->current->cursor_unusable || !t->current->cursor_visible)
        Term_xtra(TERM_XTRA_SHAPE, 0);

    refresh_rows(t, &hooks);
    place_new_cursor(t, &hooks);

    term_screen_type* shown = t->shown;
    const term_screen_type* cur = t->current;
    // Recorded last, because erase_old_cursor needs the previous position during this refresh and
    // this one during the next.
    shown->cursor_unusable = cur->cursor_unusable;
    shown->cursor_visible = cur->cursor_visible;
    shown->cursor_x = cur->cursor_x;
    shown->cursor_y = cur->cursor_y;
    Term_xtra(TERM_XTRA_FRESH, 0);
    return 0;
}
