// Terminal records and their screens: creation, selection, the drawing operations with their dirty
// bookkeeping, whole-screen saves and resizing.
#include "foundation/term.h"

#include <algorithm>
#include <cstring>

#include "foundation/memory.h"
#include "foundation/term_movie.h"
#include "platform/display.h"

// Keeps every terminal as grids of cells in six layers: `current` takes what is drawn, `shown`
// stands for what the front end displays, and `saved` holds one stored screen. Drawing works on
// the terminal in Term; the put and erase calls compare each cell before storing it and widen the
// dirty spans over those that changed, while operations that rewrite the whole screen mark
// everything. Nothing drawn is sent until Term_refresh runs, which only the redraw calls do here.
// A terminal is created first, then selected, which runs its init hook once, and finally
// destroyed.
term_type* Term = nullptr;
// Entries may be null: term_destroy clears those that pointed at the terminal it takes down.
term_type* term_windows[TERM_WINDOWS_MAX];
s32 Term_xtra_long = 0;

/* Screens */

template <typename T> static void screen_plane_alloc(T**& rows, T*& block, int w, int h) {
    // All cells lie in one block and the row pointers lead into it, so rows[y][x] works and one
    // memset clears the layer. With w 80, row 2 starts at cell 160.
    rows = mem_acquire_array<T*>(h);
    block = mem_acquire_array<T>(static_cast<size_t>(w) * h);
    std::memset(block, 0, static_cast<size_t>(w) * h * sizeof(T));
    for (int y = 0; y < h; y++)
        rows[y] = block + static_cast<size_t>(y) * w;
}

template <typename T> static void screen_plane_free(T**& rows, T*& block, int w, int h) {
    // w and h must be those of the allocation, as the release is given the element counts.
    rows = mem_release_array(rows, h);
    block = mem_release_array(block, static_cast<size_t>(w) * h);
}

// Old contents are wiped without being released, so a screen that still owns layers goes through
// term_screen_free first. The size is stored in bytes; term_size_valid limits it before the
// callers get here.
void term_screen_alloc(term_screen_type* s, int w, int h) {
    std::memset(s, 0, sizeof(*s));
    screen_plane_alloc(s->attrs, s->attr_block, w, h);
    screen_plane_alloc(s->chars, s->char_block, w, h);
    screen_plane_alloc(s->terrain_attrs, s->terrain_attr_block, w, h);
    screen_plane_alloc(s->terrain_chars, s->terrain_char_block, w, h);
    screen_plane_alloc(s->overlay_attrs, s->overlay_attr_block, w, h);
    screen_plane_alloc(s->overlay_chars, s->overlay_char_block, w, h);
    s->width = static_cast<byte>(w);
    s->height = static_cast<byte>(h);
}

void term_screen_free(term_screen_type* s, int w, int h) {
    screen_plane_free(s->attrs, s->attr_block, w, h);
    screen_plane_free(s->chars, s->char_block, w, h);
    screen_plane_free(s->terrain_attrs, s->terrain_attr_block, w, h);
    screen_plane_free(s->terrain_chars, s->terrain_char_block, w, h);
    screen_plane_free(s->overlay_attrs, s->overlay_attr_block, w, h);
    screen_plane_free(s->overlay_chars, s->overlay_char_block, w, h);
}

// Copies the top-left w x h cells of every plane row by row, so the two screens may differ in size.
void term_screen_copy(term_screen_type* to, const term_screen_type* from, int w, int h) {
    for (int y = 0; y < h; y++) {
        // Cells are one byte in each layer, so w is also the byte count. The two screens must be
        // distinct, as memcpy allows no overlap.
        std::memcpy(to->attrs[y], from->attrs[y], w);
        std::memcpy(to->chars[y], from->chars[y], w);
        std::memcpy(to->terrain_attrs[y], from->terrain_attrs[y], w);
        std::memcpy(to->terrain_chars[y], from->terrain_chars[y], w);
        std::memcpy(to->overlay_attrs[y], from->overlay_attrs[y], w);
        std::memcpy(to->overlay_chars[y], from->overlay_chars[y], w);
    }
    // The cursor is copied even if it lies outside w x h; Term_restore and screen_resized
    // therefore test it afterwards.
    to->cursor_unusable = from->cursor_unusable;
    to->cursor_visible = from->cursor_visible;
    to->cursor_x = from->cursor_x;
    to->cursor_y = from->cursor_y;
}

static term_screen_type* screen_new(int w, int h) {
    term_screen_type* s = mem_acquire_array<term_screen_type>(1);
    term_screen_alloc(s, w, h);
    return s;
}

// Takes null, so the optional `spare` and `saved` screens need no test by the caller. The size
// comes from the screen itself, not from the terminal, which may have been resized since.
static term_screen_type* screen_delete(term_screen_type* s) {
    if (!s) return nullptr;
    term_screen_free(s, s->width, s->height);
    return mem_release_array(s, 1);
}

/* Dirty bookkeeping */

void term_mark_dirty(int x, int y) {
    term_type* t = Term;
    t->dirty_top = std::min<byte>(t->dirty_top, y);
    t->dirty_bottom = std::max<byte>(t->dirty_bottom, y);
    t->dirty_left[y] = std::min<byte>(t->dirty_left[y], x);
    t->dirty_right[y] = std::max<byte>(t->dirty_right[y], x);
}

// Uses the terminal's present width and height, so a resize stores those before calling it.
void term_mark_all_dirty() {
    term_type* t = Term;
    for (int y = 0; y < t->height; y++) {
        t->dirty_left[y] = 0;
        t->dirty_right[y] = t->width - 1;
    }
    t->dirty_top = 0;
    t->dirty_bottom = t->height - 1;
}

// Reads Term without a test; callers make sure first that one is selected.
static bool term_inside(int x, int y) {
    return x >= 0 && y >= 0 && x < Term->width && y < Term->height;
}

/* Lifecycle */

static bool term_size_valid(int w, int h) {
    return w >= 1 && h >= 1 && w <= TERM_SIZE_MAX && h <= TERM_SIZE_MAX;
}

// The key count must fit the 16-bit key_size. The record is cleared whole, hooks included, so
// hooks are set after this call and before the first Term_select, which runs init_hook.
int term_create(term_type* t, int w, int h, int k) {
    if (!t || !term_size_valid(w, h) || k < 1 || k > 0xFFFF) return -1;
    std::memset(t, 0, sizeof(*t));
    t->key_size = static_cast<u16>(k);
    t->key_queue = mem_acquire_array<char>(k);
    std::memset(t->key_queue, 0, k);
    t->width = static_cast<byte>(w);
    t->height = static_cast<byte>(h);
    t->dirty_left = mem_acquire_array<byte>(h);
    t->dirty_right = mem_acquire_array<byte>(h);
    t->shown = screen_new(w, h);
    t->current = screen_new(w, h);
    // The whole screen starts out dirty.
    for (int y = 0; y < h; y++) {
        t->dirty_left[y] = 0;
        t->dirty_right[y] = w - 1;
    }
    t->dirty_top = 0;
    t->dirty_bottom = h - 1;
    t->total_erase = TRUE;
    t->blank_attr = 0;
    t->blank_char = ' ';
    // A resize to the same size under the same tile mode changes nothing.
    t->resize_bigtile = use_bigtile;
    t->resize_zoom = zoom_factor;
    return 0;
}

// The close hook runs first, while the screens and the key queue still exist, and only for a
// terminal that has been selected at least once. The record itself stays with the caller.
int term_destroy(term_type* t) {
    if (!t) return -1;
    if (t->active) {
        if (t->close_hook) t->close_hook(t);
        t->active = FALSE;
        t->mapped = FALSE;
    }
    t->shown = screen_delete(t->shown);
    t->current = screen_delete(t->current);
    t->spare = screen_delete(t->spare);
    t->saved = screen_delete(t->saved);
    // Released with the height they were allocated for, which Term_set_size keeps in step.
    t->dirty_left = mem_release_array(t->dirty_left, t->height);
    t->dirty_right = mem_release_array(t->dirty_right, t->height);
    t->key_queue = mem_release_array(t->key_queue, t->key_size);
    t->key_size = t->key_head = t->key_tail = 0;
    // Nothing may go on pointing at a destroyed terminal.
    if (Term == t) Term = nullptr;
    for (term_type*& entry : term_windows)
        if (entry == t) entry = nullptr;
    return 0;
}

// Returns 1 when t is selected already. Null is allowed and leaves no terminal selected.
int Term_select(term_type* t) {
    if (t == Term) return 1;
    // Term_xtra goes to the hook of whatever Term points at, so the old terminal is told before
    // the switch and the new one after it.
    if (Term) Term_xtra(TERM_XTRA_LEVEL, 0);
    if (t && !t->active) {
        // The init hook runs while Term still points at the previous terminal, so it has to work
        // through its argument.
        if (t->init_hook) t->init_hook(t);
        t->active = TRUE;
        t->mapped = TRUE;
    }
    Term = t;
    if (Term) Term_xtra(TERM_XTRA_LEVEL, 1);
    return 0;
}

int Term_xtra(int request, int value) {
    if (!Term || !Term->xtra_hook) return -1;
    return Term->xtra_hook(request, value);
}

int Term_call_user_hook(int n) {
    if (!Term || !Term->user_hook) return -1;
    return Term->user_hook(n);
}

/* Drawing */

static bool cell_holds(const term_screen_type* s, int x, int y, byte a, char c, byte ta, char tc, byte ea,
                       char ec) {
    return s->attrs[y][x] == a && s->chars[y][x] == c && s->terrain_attrs[y][x] == ta &&
           s->terrain_chars[y][x] == tc && s->overlay_attrs[y][x] == ea && s->overlay_chars[y][x] == ec;
}

static void cell_store(term_screen_type* s, int x, int y, byte a, char c, byte ta, char tc, byte ea,
                       char ec) {
    s->attrs[y][x] = a;
    s->chars[y][x] = c;
    s->terrain_attrs[y][x] = ta;
    s->terrain_chars[y][x] = tc;
    s->overlay_attrs[y][x] = ea;
    s->overlay_chars[y][x] = ec;
}

// Positions outside the terminal are ignored without a report. A cell that already holds all six
// values is not dirtied, so drawing the same picture again causes no output.
void Term_put_cell(int x, int y, byte a, char c, byte ta, char tc, byte ea, char ec) {
    if (!Term || !term_inside(x, y)) return;
    term_screen_type* s = Term->current;
    if (cell_holds(s, x, y, a, c, ta, tc, ea, ec)) return;
    cell_store(s, x, y, a, c, ta, tc, ea, ec);
    term_mark_dirty(x, y);
}

// One row of a screen's six layers, its pointers read once for a run of cells: as far as the compiler
// knows, a byte stored into a layer could be one of those pointers, so a cell at a time would read all
// twelve of them again for every cell.
struct screen_row {
    byte* a;
    char* c;
    byte* ta;
    char* tc;
    byte* ea;
    char* ec;
    // The pointers are borrowed from the screen and end with it; a resize replaces the screen.
    screen_row(const term_screen_type* s, int y)
        : a(s->attrs[y]), c(s->chars[y]), ta(s->terrain_attrs[y]), tc(s->terrain_chars[y]),
          ea(s->overlay_attrs[y]), ec(s->overlay_chars[y]) {}
    // Makes cell x hold (attr, ch) with clear other layers; whether it changed.
    bool put(int x, byte attr, char ch) const {
        // A leftover terrain or overlay value counts as a difference even under the same
        // character, so text drawn over a picture clears what lay beneath. The caller keeps x in
        // range.
        if (a[x] == attr && c[x] == ch && !ta[x] && !tc[x] && !ea[x] && !ec[x]) return false;
        a[x] = attr;
        c[x] = ch;
        ta[x] = 0;
        tc[x] = 0;
        ea[x] = 0;
        ec[x] = 0;
        return true;
    }
};

// Stores the n cells (a, text[i]) with clear other layers; only cells that really change are dirtied.
void Term_put_run(int x, int y, int n, byte a, const char* text) {
    if (!Term || !text || !term_inside(x, y)) return;
    // Cut at the right edge: with width 80 and x 78, five cells become two. A count of zero or
    // less draws nothing.
    n = std::min(n, Term->width - x);
    const screen_row row(Term->current, y);
    int first = -1, last = -1;
    for (int i = 0; i < n; i++) {
        int cx = x + i;
        if (!row.put(cx, a, text[i])) continue;
        if (first < 0) first = cx;
        last = cx;
    }
    if (first < 0) return;
    // Marking the two ends is enough, because a row's dirty span is continuous: changes at 3 and 9
    // give 3..9, with the unchanged cells between them.
    term_mark_dirty(first, y);
    term_mark_dirty(last, y);
}

// Returns 1 when the cursor already was in that state. No cell is dirtied.
int Term_set_cursor(int v) {
    if (!Term) return -1;
    bool8 visible = v ? TRUE : FALSE;
    if (Term->current->cursor_visible == visible) return 1;
    Term->current->cursor_visible = visible;
    return 0;
}

// A position outside leaves the cursor as it was. Success also clears cursor_unusable, which is
// how writing can go on after a row was filled to its edge.
int Term_gotoxy(int x, int y) {
    if (!Term || !term_inside(x, y)) return -1;
    term_screen_type* s = Term->current;
    s->cursor_x = static_cast<byte>(x);
    s->cursor_y = static_cast<byte>(y);
    s->cursor_unusable = FALSE;
    return 0;
}

int Term_plot_char(int x, int y, byte a, char c) {
    if (!Term || !term_inside(x, y)) return -1;
    // A zero character is refused with -2, apart from the -1 for a bad position.
    if (!c) return -2;
    Term_put_cell(x, y, a, c, 0, 0, 0, 0);
    return 0;
}

int Term_add_char(byte a, char c) {
    if (!Term) return -1;
    term_screen_type* s = Term->current;
    if (s->cursor_unusable) return -1;
    if (!c) return -2;
    Term_put_cell(s->cursor_x, s->cursor_y, a, c, 0, 0, 0, 0);
    // After the last column the cursor rests at x equal to the width and is flagged unusable. With
    // width 80, a character at 79 is stored, the cursor goes to 80 and 1 is returned; the next add
    // returns -1.
    s->cursor_x++;
    if (s->cursor_x < Term->width) return 0;
    s->cursor_unusable = TRUE;
    return 1;
}

int Term_add_text(int n, byte a, const char* text) {
    if (!Term || !text) return -1;
    term_screen_type* s = Term->current;
    if (s->cursor_unusable) return -1;
    // A negative n means the whole text. Looking at width + 1 characters is enough to tell that it
    // reaches the edge, and strnlen keeps a longer text from being scanned to its end.
    int limit = n < 0 ? Term->width + 1 : n;
    int k = static_cast<int>(strnlen(text, limit));
    int result = 0;
    // Text that ends exactly at the edge counts as reaching it. With width 80 and the cursor at
    // 75, five characters give result 5 and an unusable cursor; two give 0 and leave the cursor at
    // 77.
    if (s->cursor_x + k >= Term->width) result = k = Term->width - s->cursor_x;
    Term_put_run(s->cursor_x, s->cursor_y, k, a, text);
    s->cursor_x = static_cast<byte>(s->cursor_x + k);
    if (result) s->cursor_unusable = TRUE;
    return result;
}

int Term_putch(int x, int y, byte a, char c) {
    int r = Term_gotoxy(x, y);
    return r ? r : Term_add_char(a, c);
}

// n and the positive results are those of Term_add_text; a failed move returns -1 and draws
// nothing.
int Term_putstr(int x, int y, int n, byte a, const char* text) {
    int r = Term_gotoxy(x, y);
    return r ? r : Term_add_text(n, a, text);
}

int Term_erase_run(int x, int y, int n) {
    // The cursor moves to (x, y) and stays there, even when the erasing below starts one column
    // further left.
    if (Term_gotoxy(x, y)) return -1;
    term_type* t = Term;
    term_screen_type* s = t->current;
    n = std::min(n, t->width - x);
    // The left half of an enlarged picture tile goes with its filler.
    if (n > 0 && x > 0 && static_cast<byte>(s->attrs[y][x]) == TERM_TILE_FILLER &&
        static_cast<byte>(s->chars[y][x]) == TERM_TILE_FILLER) {
        // The right end stays where it was: a filler at x 10 with n 3 makes the run 9..12.
        x--;
        n++;
    }
    const screen_row row(s, y);
    const byte blank_attr = t->blank_attr;
    const char blank_char = t->blank_char;
    int first = -1, last = -1;
    for (int cx = x; cx < x + n; cx++) {
        if (!row.put(cx, blank_attr, blank_char)) continue;
        if (first < 0) first = cx;
        last = cx;
    }
    if (first >= 0) {
        term_mark_dirty(first, y);
        term_mark_dirty(last, y);
    }
    return 0;
}

// Cells are overwritten without a comparison, so the whole screen has to be marked dirty. The
// cursor goes to the top left and becomes usable; its visibility is kept.
int Term_clear() {
    term_type* t = Term;
    if (!t) return -1;
    term_screen_type* s = t->current;
    for (int y = 0; y < t->height; y++) {
        std::memset(s->attrs[y], t->blank_attr, t->width);
        std::memset(s->chars[y], t->blank_char, t->width);
        std::memset(s->terrain_attrs[y], 0, t->width);
        std::memset(s->terrain_chars[y], 0, t->width);
        std::memset(s->overlay_attrs[y], 0, t->width);
        std::memset(s->overlay_chars[y], 0, t->width);
    }
    s->cursor_x = s->cursor_y = 0;
    s->cursor_unusable = FALSE;
    term_mark_all_dirty();
    t->total_erase = TRUE;
    return 0;
}

int Term_redraw() {
    if (!Term) return -1;
    // While the main terminal is being recorded, the pause step comes before the redraw.
    if (term_movie_recording_main()) term_movie_pause_step();
    Term->total_erase = TRUE;
    Term_refresh();
    return 0;
}

// Widens the dirty region over the rectangle (never narrows what is already pending) and forgets
// what the front end shows there, so every cell of it is sent again.
int Term_redraw_section(int x1, int y1, int x2, int y2) {
    term_type* t = Term;
    if (!t) return -1;
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, t->width - 1);
    y2 = std::min(y2, t->height - 1);
    // A rectangle with no columns left would give memset a negative length. The refresh below
    // still runs and sends whatever else is pending.
    if (x1 <= x2) {
        for (int y = y1; y <= y2; y++) {
            term_mark_dirty(x1, y);
            term_mark_dirty(x2, y);
            // Zeroing the character alone makes the shown cell differ from any current cell with a
            // nonzero character.
            std::memset(t->shown->chars[y] + x1, 0, x2 - x1 + 1);
        }
    }
    Term_refresh();
    return 0;
}

/* Queries */

int Term_query_cursor(int* v) {
    if (!Term) return -1;
    *v = Term->current->cursor_visible;
    return 0;
}

// Without a terminal both sizes are set to 0, unlike the other queries, which leave their outputs
// untouched.
int Term_get_size(int* w, int* h) {
    if (!Term) {
        *w = *h = 0;
        return -1;
    }
    *w = Term->width;
    *h = Term->height;
    return 0;
}

int Term_query_pos(int* x, int* y) {
    if (!Term) return -1;
    *x = Term->current->cursor_x;
    *y = Term->current->cursor_y;
    // With 1, x may equal the width, so it must not be used as a column without a check.
    return Term->current->cursor_unusable ? 1 : 0;
}

// Gives only the first of the three layer pairs, not terrain or overlay.
int Term_peek_cell(int x, int y, byte* a, char* c) {
    if (!Term || !term_inside(x, y)) return -1;
    *a = Term->current->attrs[y][x];
    *c = Term->current->chars[y][x];
    return 0;
}

/* Whole screens */

int Term_save() {
    term_type* t = Term;
    if (!t) return -1;
    if (!t->saved) t->saved = screen_new(t->width, t->height);
    term_screen_copy(t->saved, t->current, t->width, t->height);
    return 0;
}

int Term_load() {
    term_type* t = Term;
    if (!t) return -1;
    // Loading with nothing saved puts up a screen of zero cells, which are not blank_char. The
    // saved screen is kept, so it can be loaded again.
    if (!t->saved) t->saved = screen_new(t->width, t->height);
    term_screen_copy(t->current, t->saved, t->width, t->height);
    term_mark_all_dirty();
    return 0;
}

// The caller owns the snapshot and hands it back through Term_restore with release set.
term_screen_type* Term_snapshot() {
    term_type* t = Term;
    if (!t) return nullptr;
    term_screen_type* s = screen_new(t->width, t->height);
    term_screen_copy(s, t->current, t->width, t->height);
    return s;
}

// A snapshot taken before a resize is put back over the overlap only, with its cursor kept usable
// only where it still fits.
int Term_restore(term_screen_type* screen, int release) {
    term_type* t = Term;
    if (!screen) return 1;
    if (!t) {
        // The snapshot is given back even when there is no terminal to restore it to, so a
        // releasing caller never keeps it.
        if (release) screen_delete(screen);
        return -1;
    }
    int w = std::min<int>(t->width, screen->width);
    int h = std::min<int>(t->height, screen->height);
    // Cells outside the overlap keep what the terminal held.
    term_screen_copy(t->current, screen, w, h);
    term_screen_type* s = t->current;
    // This only ever sets the flag: a cursor saved as unusable remains so, even if the terminal
    // has grown since.
    if (s->cursor_x >= t->width || s->cursor_y >= t->height) s->cursor_unusable = TRUE;
    term_mark_all_dirty();
    if (release) screen_delete(screen);
    return 0;
}

/* Resizing */

// A new screen of w x h holding the overlap of the old one, which is given back.
static term_screen_type* screen_resized(term_screen_type* old, int w, int h) {
    // `saved` and `spare` may not exist yet and then stay null.
    if (!old) return nullptr;
    term_screen_type* s = screen_new(w, h);
    // Going from 80 x 24 to 100 x 20 keeps 80 x 20 cells; the new columns are zero.
    term_screen_copy(s, old, std::min<int>(w, old->width), std::min<int>(h, old->height));
    if (s->cursor_x >= w || s->cursor_y >= h) s->cursor_unusable = TRUE;
    screen_delete(old);
    return s;
}

int Term_set_size(int w, int h) {
    term_type* t = Term;
    if (!t || t->fixed_shape || !term_size_valid(w, h)) return -1;
    // The requested zoom and tile mode are taken over before the comparison, so a change of mode
    // alone goes through the whole resize, while the same size and mode return 1.
    zoom_factor = use_zoom ? 2 : 1;
    use_bigtile = bigtile_requested;
    if (w == t->width && h == t->height && t->resize_bigtile == use_bigtile && t->resize_zoom == zoom_factor)
        return 1;
    t->resize_bigtile = use_bigtile;
    t->resize_zoom = zoom_factor;

    // Released before t->height changes, since the old height is their count. The new arrays get
    // their values from term_mark_all_dirty below.
    mem_release_array(t->dirty_left, t->height);
    mem_release_array(t->dirty_right, t->height);
    t->dirty_left = mem_acquire_array<byte>(h);
    t->dirty_right = mem_acquire_array<byte>(h);
    t->shown = screen_resized(t->shown, w, h);
    t->current = screen_resized(t->current, w, h);
    t->saved = screen_resized(t->saved, w, h);
    t->spare = screen_resized(t->spare, w, h);

    // Stored before everything is marked dirty, because the marking runs over these sizes.
    t->width = static_cast<byte>(w);
    t->height = static_cast<byte>(h);
    t->total_erase = TRUE;
    term_mark_all_dirty();
    // The hook comes last, so it finds the new size and screens in place and may draw.
    if (t->resize_hook) t->resize_hook();
    return 0;
}
