// The eight terminal windows: built-in values, creation, and the action, cursor, wipe, text and
// picture hooks answered through the backend.
#include "platform/term_windows.h"

#include "foundation/memory.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/folder_scan.h"
#include "foundation/memory.h"
#include "gamedata/game_modules.h"
#include "interface/window_flags.h"

#include "platform/display.h"
#include "platform/irc.h"
#include "platform/key_encoder.h"
#include "platform/react.h"
#include "platform/settings.h"
#include "platform/term_fonts.h"
#include "platform/window_events.h"
#include "platform/zsock_timers.h"

window_record window_records[TERM_WINDOWS_MAX];
char window_titles[TERM_WINDOWS_MAX][WINDOW_TITLE_MAX];

static const char* const window_builtin_titles[TERM_WINDOWS_MAX] = {
    "VyreNal", "Mirror", "Recall", "Choice", "Term-4", "Term-5", "Term-6", "Term-7",
};

static void window_builtin_values(int i) {
    window_record* w = &window_records[i];
    // Made again (a second start in one process): the name read last time is not lost.
    string_release(w->font_wanted);
    std::memset(w, 0, sizeof(*w));
    std::strcpy(window_titles[i], window_builtin_titles[i]);
    w->title = window_titles[i];
    w->window_handle = -1;
    w->rows = 24;
    w->cols = 80;
    if (i == 0) {
        w->key_queue_size = 1024;
        w->visible = TRUE;
        w->border_left = w->border_top = w->border_right = w->border_bottom = 2;
        w->pos_x = 210;
        w->pos_y = 140;
    } else {
        w->key_queue_size = 16;
        w->border_left = w->border_top = w->border_right = w->border_bottom = 1;
        w->pos_x = (7 - i) * 30;
        w->pos_y = (7 - i) * 20;
    }
}

// Backends size windows by their client area, so no frame is added.
static void window_pixel_size(window_record* w) {
    w->window_wid = static_cast<s32>(w->cols * w->tile_wid + w->border_left + w->border_right);
    w->window_hgt = static_cast<s32>(w->rows * w->tile_hgt + w->border_top + w->border_bottom);
}

void fit_window_size(window_record* w) {
    u32 min_cols = w == &window_records[0] ? 80 : 1;
    u32 min_rows = w == &window_records[0] ? 24 : 1;
    if (w->cols < min_cols) w->cols = min_cols;
    if (w->rows < min_rows) w->rows = min_rows;
    if (w->cols > TERM_SIZE_MAX) w->cols = TERM_SIZE_MAX;
    if (w->rows > TERM_SIZE_MAX) w->rows = TERM_SIZE_MAX;
    w->tile_wid = settings_hold_tile(w->tile_wid);
    w->tile_hgt = settings_hold_tile(w->tile_hgt);
    window_pixel_size(w);
    // Where windows have pixels, no window is larger than its display can show: 255 x 255 cells of
    // 64 x 64 tiles took gigabytes.
    std::vector<screen_area> areas = backend_current()->screen_areas(static_cast<int>(w - window_records));
    if (const screen_area* room = window_display(areas, w->pos_x, w->pos_y, w->window_wid, w->window_hgt)) {
        window_hold_to_room(w, min_cols, min_rows, *room);
        window_pixel_size(w);
    }
    if (w->window_handle >= 0)
        backend_current()->window_position(w->window_handle, &w->pos_x, &w->pos_y);
    else
        window_bring_on_screen(w, areas);
}

void apply_window_size(window_record* w) {
    if (w->window_handle < 0) return;
    backend_current()->size_window(w->window_handle, w->window_wid, w->window_hgt);
}

void redraw_term_window(window_record* w) {
    Term_select(&w->term);
    Term_redraw();
    Term_select(term_windows[0]);
}

void window_tracking_sizes(int i, int* min_wid, int* min_hgt, int* max_wid, int* max_hgt) {
    const window_record& w = window_records[i];
    int bx = static_cast<int>(w.border_left + w.border_right), by = static_cast<int>(w.border_top + w.border_bottom);
    int tw = static_cast<int>(w.tile_wid), th = static_cast<int>(w.tile_hgt);
    *min_wid = 8 * tw + bx;
    *min_hgt = 2 * th + by + (i == 0 ? 1 : 0);
    *max_wid = TERM_SIZE_MAX * tw + bx + tw - 1;
    *max_hgt = TERM_SIZE_MAX * th + by + th - 1;
}

void link_term_window(window_record* w) {
    term_type* t = &w->term;
    term_create(t, static_cast<int>(w->cols), static_cast<int>(w->rows), static_cast<int>(w->key_queue_size));
    t->drawn_cursor = TRUE;
    t->high_pictures = TRUE;
    t->blank_attr = 1;
    t->blank_char = ' ';
    t->user_hook = term_user_hook;
    t->xtra_hook = term_xtra_hook;
    t->cursor_hook = term_cursor_hook;
    t->wipe_hook = term_wipe_hook;
    t->text_hook = term_text_hook;
    t->pict_hook = term_pict_hook;
    t->front_data = w;
}

static void window_create(int i) {
    window_record* w = &window_records[i];
    backend_current()->create_window(i, static_cast<int>(w->cols), static_cast<int>(w->rows), w->visible);
    w->window_handle = i;
    fit_window_size(w);
    link_term_window(w);
    term_windows[i] = &w->term;
}

// Hands every event that is already waiting to the engine.
static void windows_pump_waiting() {
    platform_event ev;
    while (backend_current()->next_event(&ev, false))
        term_windows_deliver(ev);
}

void init_windows() {
    for (int i = 0; i < TERM_WINDOWS_MAX; i++)
        window_builtin_values(i);
    for (window_record& w : window_records) {
        w.font_wid = w.tile_wid = 8;
        w.font_hgt = w.tile_hgt = 13;
    }
    load_settings();
    window_records[0].visible = TRUE;
    if (react_draws_pixels)
        term_fonts_load_all();
    else
        for (window_record& w : window_records)
            fit_window_size(&w);
    for (int i = TERM_WINDOWS_MAX - 1; i >= 0; i--)
        window_create(i);
    windows_pump_waiting();
    Term_select(term_windows[0]);
}

/* Hooks */

// The window number of the current terminal, -1 when it is not one of ours.
static int current_window() {
    if (!Term) return -1;
    for (int i = 0; i < TERM_WINDOWS_MAX; i++)
        if (Term == &window_records[i].term) return i;
    return -1;
}

// The main window was resized: its terminal takes the new cell counts (never below 80 x 24 nor above
// what a terminal holds) and is drawn again.
static void windows_resize_main(int cols, int rows) {
    window_record* w = &window_records[0];
    w->cols = static_cast<u32>(cols < 0 ? 0 : cols);
    w->rows = static_cast<u32>(rows < 0 ? 0 : rows);
    fit_window_size(w);
    term_type* old = Term;
    Term_select(&w->term);
    // The backend has lost what it showed, so even an unchanged size is drawn again.
    Term_set_size(static_cast<int>(w->cols), static_cast<int>(w->rows));
    Term_redraw();
    Term_select(old);
}

// The terminal's size and the views the last layout was made for.
static int layout_cols = LAYOUT_MAIN_COLS, layout_rows = LAYOUT_MAIN_ROWS;
static layout_wish layout_wishes[TERM_WINDOWS_MAX];

static void windows_take_wishes(layout_wish wishes[]) {
    for (int i = 0; i < TERM_WINDOWS_MAX; i++) {
        const window_record* w = &window_records[i];
        wishes[i] = {i > 0 && window_flag[i] != 0, static_cast<int>(w->cols), static_cast<int>(w->rows)};
    }
}

// A sub-window's terminal takes its region's size and is drawn again (the screen lost what it showed).
static void windows_resize_sub(int i, const layout_region& region) {
    term_type* old = Term;
    Term_select(&window_records[i].term);
    Term_set_size(region.cols, region.rows);
    Term_redraw();
    Term_select(old);
}

void windows_lay_out(int cols, int rows) {
    static bool laying_out = false;
    if (laying_out) return;
    laying_out = true;
    layout_cols = cols, layout_rows = rows;
    windows_take_wishes(layout_wishes);
    subwindow_layout layout = subwindow_layout_compute(cols, rows, layout_wishes);
    backend_current()->set_layout(layout);
    // The wishes are the settings' sizes: the main window's record follows its region, the others keep
    // theirs, so a grown terminal gives them back their full size.
    for (int i = 1; i < TERM_WINDOWS_MAX; i++)
        if (layout.regions[i].shown && term_windows[i]) windows_resize_sub(i, layout.regions[i]);
    windows_resize_main(layout.regions[0].cols, layout.regions[0].rows);
    laying_out = false;
}

void windows_follow_flags() {
    if (!backend_current()->shares_one_screen()) return;
    layout_wish now[TERM_WINDOWS_MAX];
    windows_take_wishes(now);
    for (int i = 1; i < TERM_WINDOWS_MAX; i++) {
        if (now[i].has_view == layout_wishes[i].has_view) continue;
        windows_lay_out(layout_cols, layout_rows);
        return;
    }
}

bool window_room_needed(int w, int* need_cols, int* need_rows) {
    if (w <= 0 || w >= TERM_WINDOWS_MAX || !backend_current()->shares_one_screen()) return false;
    layout_wish wishes[TERM_WINDOWS_MAX];
    windows_take_wishes(wishes);
    if (!subwindow_layout_compute(layout_cols, layout_rows, wishes).lacks_room[w]) return false;
    return subwindow_layout_room(layout_cols, layout_rows, wishes, w, need_cols, need_rows);
}

void term_windows_deliver(const platform_event& ev) {
    if (ev.kind == platform_event_kind::resize) {
        if (backend_current()->shares_one_screen())
            windows_lay_out(ev.cols, ev.rows);
        else
            windows_resize_main(ev.cols, ev.rows);
        return;
    }
    if (window_events_deliver(ev)) return;
    if (ev.kind == platform_event_kind::character) {
        Term_queue_key(ev.ch);
        return;
    }
    char seq[KEY_SEQUENCE_MAX];
    int n = key_encode(ev.key, seq);
    for (int i = 0; i < n; i++)
        Term_queue_key(seq[i]);
}

// While timers run, a wait for an event is cut at each tick so they fire inside it.
static bool wait_event(platform_event* ev) {
    platform_backend* b = backend_current();
    for (;;) {
        zsock_timer_pump();
        s32 due = zsock_timer_due_in();
        if (due < 0) return b->next_event(ev, true);
        int got = b->next_event_within(ev, due);
        if (got != 0) {
            zsock_timer_pump();
            return got > 0;
        }
    }
}

static int xtra_event(bool wait) {
    platform_event ev;
    if (wait) {
        if (!wait_event(&ev)) return 1;
    } else {
        zsock_timer_pump();
        irc_poll();
        if (!backend_current()->next_event(&ev, false)) return 0;
    }
    term_windows_deliver(ev);
    return 0;
}

int term_user_hook(int n) {
    (void)n;
    return 0;
}

// The requests the engine sends. A backend that can never deliver an event makes a waiting EVENT fail,
// so a read waiting for keys ends instead of hanging.
int term_xtra_hook(int action, int value) {
    platform_backend* b = backend_current();
    int w = current_window();
    b->note_request(w, action, value);
    switch (action) {
    case TERM_XTRA_EVENT:
        return xtra_event(value != 0);
    case TERM_XTRA_FLUSH:
        windows_pump_waiting();
        return 0;
    case TERM_XTRA_CLEAR:
        b->clear(w);
        return 0;
    case TERM_XTRA_NOISE:
        b->beep();
        return 0;
    case TERM_XTRA_SOUND:
        return play_sound_file(value);
    case TERM_XTRA_BORED:
        return xtra_event(false);
    case TERM_XTRA_REACT:
        windows_follow_flags();
        return react_to_settings();
    case TERM_XTRA_DELAY:
        irc_poll();
        if (value > 0) b->sleep_ms(value);
        zsock_timer_pump();
        return 0;
    case TERM_XTRA_GET_DELAY:
        Term_xtra_long = b->ticks_ms();
        return 0;
    case TERM_XTRA_SCANSUBDIR: {
        // The listing rewrites the folder name it is given, so it reads a copy; scripts may fill the
        // array to its end without a terminating zero.
        std::string dir(scansubdir_dir, strnlen(scansubdir_dir, sizeof scansubdir_dir));
        scansubdir(dir.c_str());
        return 0;
    }
    case TERM_XTRA_TITLE:
        // The engine names itself only when a module asks for its own title.
        if (program_title[0]) std::snprintf(window_titles[0], WINDOW_TITLE_MAX, "%s", program_title);
        b->set_title(window_titles[0]);
        return 0;
    case TERM_XTRA_FRESH:
        b->present(w);
        return 1;
    default:
        return 1; // SHAPE, FROSH, ALIVE, LEVEL and unknown requests
    }
}

// Over an enlarged tile the cursor box covers the whole tile: its filler cells hold attribute 255.
int term_cursor_hook(int x, int y) {
    int cols = 1, rows = 1;
    const term_type* t = Term;
    if (!t) return -1;
    const term_screen_type* s = t->shown;
    if (use_bigtile && use_zoom) {
        int z = zoom_factor;
        int fx = x + 2 * z - 1, fy = y + z - 1;
        if (fx < t->width && fy < t->height && s->attrs[y][fx] == TERM_TILE_FILLER) {
            cols = 2 * z;
            rows = z;
        }
    } else if (use_bigtile) {
        if (x + 1 < t->width && s->attrs[y][x + 1] == TERM_TILE_FILLER) cols = 2;
    }
    backend_current()->cursor(current_window(), x, y, cols, rows);
    return 0;
}

int term_wipe_hook(int x, int y, int n) {
    backend_current()->wipe(current_window(), x, y, n);
    return 0;
}

int term_text_hook(int x, int y, int n, byte attr, const char* text) {
    backend_current()->text(current_window(), x, y, n, attr, text);
    return 0;
}

int term_pict_hook(int x, int y, int n, const byte* attrs, const char* chars, const byte* terrain_attrs,
                   const char* terrain_chars, const byte* overlay_attrs, const char* overlay_chars) {
    backend_current()->pict(current_window(), x, y, n, attrs, chars, terrain_attrs, terrain_chars,
                            overlay_attrs, overlay_chars);
    return 0;
}
