// The window-flags grid: drawing it, its keys, and what leaving it changes.
#include "interface/window_flags_menu.h"

#include <cstring>

#include "cave/cave_grid.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/keymaps.h"
#include "foundation/messages.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/options.h"
#include "interface/window_flags.h"
#include "platform/term_windows.h"

// Shows a grid of windows against views and lets the player switch views on and off by key. The
// command loop draws the live flag words, applies one key to them in place, and repeats until
// Escape. A copy taken at the start is then compared with the result, so that just the changed
// windows are cleared. The grid covers the low 16 bits of each word; no key here alters the upper
// 16.
#define WINDOW_FLAGS_SHOWN 16

static byte window_flags_colour(bool current) {
    return (use_color && current) ? TERM_L_BLUE : TERM_WHITE;
}

static void window_flags_draw(const u32 words[], int x, int y) {
    prt("Window Flags (<dir>, t, y, n, ESC) ", 0, 0);
    for (int i = 0; i < WINDOW_FLAG_WINDOWS; i++) {
        const char* name = window_titles[i];
        // Centres the title on its window's column: for window 1, a title of 10 characters starts
        // at 40 - 5 = 35. Titles alternate between rows 2 and 3, which gives neighbours on one row
        // 10 columns each.
        int col = 35 + 5 * i - int(std::strlen(name)) / 2;
        Term_putstr(col < 0 ? 0 : col, 2 + i % 2, -1, window_flags_colour(i == x), name);
    }
    for (int j = 0; j < WINDOW_FLAGS_SHOWN; j++) {
        const char* name = window_flag_desc[j] ? window_flag_desc[j] : "(Unused option)";
        Term_putstr(0, 5 + j, -1, window_flags_colour(j == y), name);
        for (int i = 0; i < WINDOW_FLAG_WINDOWS; i++) {
            char cell = (words[i] & (1u << j)) ? 'X' : '.';
            Term_putch(35 + 5 * i, 5 + j, window_flags_colour(i == x && j == y), cell);
        }
    }
    // Done last, because each write above moves the terminal's cursor, which should rest on the
    // current cell.
    Term_gotoxy(35 + 5 * x, 5 + y);
}

bool window_flags_key(char key, u32 words[], int* x, int* y) {
    u32 bit = 1u << *y;
    switch (key) {
    case KEY_ESCAPE:
        return false;
    case 'y':
    case 'Y':
        // Window 0 is the main terminal and is never given a view here; the key is accepted
        // without effect.
        if (*x) words[*x] |= bit;
        return true;
    case 'n':
    case 'N':
        words[*x] &= ~bit;
        return true;
    case 't':
    case 'T':
        // Makes the pairing exclusive both ways: the view leaves every window, then the current
        // window loses its other listed views, and last the bit is set again. The mask 0xFFFF
        // matches the 16 rows shown.
        for (int i = 0; i < WINDOW_FLAG_WINDOWS; i++)
            words[i] &= ~bit;
        words[*x] &= ~0xFFFFu;
        if (*x) words[*x] |= bit;
        return true;
    default:
        break;
    }
    int d = get_keymap_dir(key);
    // Direction 5 has no movement, so it is turned down along with keys that map to no direction.
    if (d <= 0 || d > 9 || d == 5) {
        ring_error_bell();
        return true;
    }
    // Non-negative before the modulo, so moving left or up from 0 wraps to the far end.
    *x = (*x + ddx[d] + WINDOW_FLAG_WINDOWS) % WINDOW_FLAG_WINDOWS;
    *y = (*y + ddy[d] + WINDOW_FLAGS_SHOWN) % WINDOW_FLAGS_SHOWN;
    return true;
}

// Changed windows are cleared for their new views; then the front end lays them out again and names
// the first window it has no room for.
static void window_flags_leave(const u32 before[]) {
    term_type* old = Term;
    for (int i = 0; i < WINDOW_FLAG_WINDOWS; i++) {
        // Windows that are unchanged or do not exist are skipped, so the others keep their
        // contents.
        if (window_flag[i] == before[i] || !term_windows[i]) continue;
        Term_select(term_windows[i]);
        Term_clear();
        Term_refresh();
    }
    // The earlier terminal must be current again before the front end is told to react and before
    // messages are printed.
    Term_select(old);
    Term_xtra(TERM_XTRA_REACT, 0);
    for (int i = 1; i < WINDOW_FLAG_WINDOWS; i++) {
        int cols = 0, rows = 0;
        if (!window_room_needed(i, &cols, &rows)) continue;
        msg_printf("The window '%s' has no room: the terminal needs %d x %d cells to show it.",
                   window_titles[i], cols, rows);
        break;
    }
}

void do_cmd_window_flags() {
    u32 before[WINDOW_FLAG_WINDOWS];
    // The keys write straight into window_flag, so the comparison on leaving needs this copy.
    std::memcpy(before, window_flag, sizeof before);
    Term_clear();
    int x = 0, y = 0;
    do {
        window_flags_draw(window_flag, x, y);
    } while (window_flags_key(inkey(), window_flag, &x, &y));
    window_flags_leave(before);
}
