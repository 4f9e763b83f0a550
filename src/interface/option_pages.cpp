// A page of options: its rows, cursor and keys, for the menu's pages, the cheats and the autosave.
#include "interface/options_menu.h"

#include <vector>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/keymaps.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "gamedata/options.h"

// Shows a full-screen list of yes/no options and edits it in place until Escape. Each entry point
// collects pointers into an option table with option_rows, wraps them in an option_page whose
// flags pick the variant, and hands it to option_page_run. That loop redraws, reads one key, then
// moves the cursor or passes a new value to option_page_set. Changes go straight through the
// pointers, so Escape leaves the page without undoing them.
#define OPTION_PAGE_ROWS 24

namespace {

struct option_page {
    std::vector<option_type*> rows;
    const char* header; // a format taking the title
    bool read_only = false;
    bool cheats = false;   // a yes marks the game in noscore
    bool autosave = false; // 'F' steps the timed autosave's period
};

void option_page_draw(const option_page& page, const char* title, int current) {
    prt(format_shared(page.header, title), 0, 0);
    for (int i = 0; i < int(page.rows.size()); i++) {
        const option_type* op = page.rows[i];
        char line[160];
        // "no " is padded to the width of "yes", so the names line up and a redraw overwrites the
        // old value completely.
        format_into(line, sizeof line, "%-48s: %s  (%s)", op->description, *op->value ? "yes" : "no ",
                    op->name);
        c_prt(i == current ? TERM_L_BLUE : TERM_WHITE, line, i + 2, 0);
    }
    // Options start on row 2, so row 5 stays free only while this page has at most three of them.
    if (page.autosave)
        prt(format_shared("Timed autosave frequency: every %d turns", int(autosave_freq)), 5, 0);
    // The description takes columns 0 to 47 and ": " the next two, which puts the value at column
    // 50.
    move_cursor(current + 2, 50);
}

// A key read on a page: directions count as the digit they give.
char option_page_key() {
    char k = inkey();
    int d = get_keymap_dir(k);
    // Diagonals are left out: a letter mapped to one comes back as itself and can still mean yes
    // or no.
    if (d == 2 || d == 4 || d == 6 || d == 8) return char('0' + d);
    return k;
}

// Sets the current row (unless the page is read-only) and moves on; false when nothing changed.
bool option_page_set(const option_page& page, int current, byte value) {
    if (page.read_only) return false;
    option_type* op = page.rows[current];
    option_set(op, value);
    // Bits are only added here, so answering no afterwards does not take the mark away. Page 1,
    // bit 3 adds 259.
    if (page.cheats && value) noscore |= u16(op->page * 256 + op->bit);
    return true;
}

void option_page_run(const option_page& page, const char* title) {
    int n = int(page.rows.size());
    // An empty page returns before the screen is cleared; the cursor steps below also divide by n.
    if (!n) return;
    int current = 0;
    Term_clear();
    for (;;) {
        option_page_draw(page, title, current);
        char k = option_page_key();
        switch (k) {
        case KEY_ESCAPE:
            return;
        case '\r':
        case '\n':
        case ' ':
        case '2':
            current = (current + 1) % n;
            break;
        case '-':
        case '8':
            // Adding n first keeps the result from going negative: from row 0 of 6, (0 + 6 - 1) %
            // 6 is 5.
            current = (current + n - 1) % n;
            break;
        case 'n':
        case 'N':
        case '4':
            if (option_page_set(page, current, FALSE)) current = (current + 1) % n;
            break;
        case 'y':
        case 'Y':
        case '6':
            if (option_page_set(page, current, TRUE)) current = (current + 1) % n;
            break;
        case 'f':
        case 'F':
            if (page.autosave) {
                autosave_freq = u16(next_autosave_freq(s16(autosave_freq)));
                break;
            }
            ring_error_bell();
            break;
        default:
            ring_error_bell();
            break;
        }
    }
}

std::vector<option_type*> option_rows(option_type* table, int page, bool any_page) {
    std::vector<option_type*> rows;
    // The table ends at the entry whose value is null. Matches beyond OPTION_PAGE_ROWS are left
    // out.
    for (option_type* op = table; op->value && rows.size() < OPTION_PAGE_ROWS; op++)
        if (any_page || op->page == page) rows.push_back(op);
    return rows;
}

} // namespace

void do_cmd_options_aux(int page, const char* title, bool read_only) {
    option_page p{.rows = option_rows(option_info, page, false),
                  .header = "%s (RET to advance, y/n to set, ESC to accept) ",
                  .read_only = read_only};
    option_page_run(p, title);
}

void do_cmd_cheat_options(const char* title) {
    option_page p{.rows = option_rows(cheat_info, 0, true),
                  .header = "%s (RET to advance, y/n to set, ESC to accept) ",
                  .cheats = true};
    option_page_run(p, title);
}

void do_cmd_autosave_options(const char* title) {
    option_page p{.rows = option_rows(autosave_info, 0, true),
                  .header = "%s (RET to advance, y/n to set, 'F' for frequency, ESC to accept) ",
                  .autosave = true};
    option_page_run(p, title);
}

s16 next_autosave_freq(s16 period) {
    static const s16 cycle[] = {0, 50, 100, 250, 500, 1000, 2500, 5000, 10000, 25000};
    int n = int(sizeof cycle / sizeof cycle[0]);
    // The modulo closes the cycle: 25000 at index 9 leads to index 0, and 250 leads to 500.
    for (int i = 0; i < n; i++)
        if (cycle[i] == period) return cycle[(i + 1) % n];
    return 0;
}
