// The lettered chooser and the framed boxes.
#include "foundation/menus.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/line_editor.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"

#define MENU_PAGE_SIZE 20
#define MENU_LETTERS 26

static void menu_show_page(const char* title, const char* const* choices, int n, int start) {
    prt(title, 0, 0);
    for (int i = 0; i < MENU_PAGE_SIZE && start + i < n; i++) {
        char line[TERM_SIZE_MAX + 1];
        format_into(line, sizeof(line), "%c) %s", char('a' + i), choices[start + i]);
        prt(line, i + 1, 0);
    }
}

// The screen under the menu is kept in a copy of its own: the terminal's save screen may hold the
// screen of an outer full-screen view, which the menu must not overwrite.
int paged_letter_menu(const char* title, const char* const* choices, int n) {
    full_screen_active++;
    term_screen_type* under = Term_snapshot();
    int start = 0, chosen = -1;
    for (;;) {
        Term_restore(under, FALSE);
        menu_show_page(title, choices, n, start);
        char key = inkey();
        if (key == KEY_ESCAPE) break;
        if (key == '+') {
            if (start + MENU_PAGE_SIZE < n) start += MENU_PAGE_SIZE;
            continue;
        }
        if (key == '-') {
            start = std::max(0, start - MENU_PAGE_SIZE);
            continue;
        }
        int letter = std::tolower(static_cast<unsigned char>(key)) - 'a';
        if (letter >= 0 && letter < MENU_LETTERS && start + letter < n) {
            chosen = start + letter;
            break;
        }
        ring_error_bell();
    }
    Term_restore(under, TRUE);
    if (full_screen_active > 0) full_screen_active--;
    return chosen;
}

// A box may be any size a script gives: only the cells a terminal can have are walked, and a place
// beyond them is held just outside (-1 or TERM_SIZE_MAX), where Term_putch draws nothing either.
static int cell_or_outside(s64 v) {
    return int(std::clamp<s64>(v, -1, TERM_SIZE_MAX));
}

template <typename Draw> static void for_each_cell(s64 from, s64 to, Draw draw) {
    for (s64 v = std::max<s64>(from, 0); v < std::min<s64>(to, TERM_SIZE_MAX); v++)
        draw(int(v));
}

void draw_frame_box(int y, int x, int h, int w) {
    const int top = cell_or_outside(y), left = cell_or_outside(x);
    const int bottom = cell_or_outside(s64(y) + h), right = cell_or_outside(s64(x) + w);
    for_each_cell(s64(y) + 1, s64(y) + h, [&](int row) {
        for_each_cell(s64(x) + 1, s64(x) + w, [&](int col) { Term_putch(col, row, TERM_L_BLUE, ' '); });
    });
    for_each_cell(x, s64(x) + w, [&](int col) {
        Term_putch(col, top, TERM_L_BLUE, '-');
        Term_putch(col, bottom, TERM_L_BLUE, '-');
    });
    for_each_cell(y, s64(y) + h, [&](int row) {
        Term_putch(left, row, TERM_L_BLUE, '|');
        Term_putch(right, row, TERM_L_BLUE, '|');
    });
    Term_putch(left, top, TERM_L_BLUE, '/');
    Term_putch(right, bottom, TERM_L_BLUE, '/');
    Term_putch(right, top, TERM_L_BLUE, '\\');
    Term_putch(left, bottom, TERM_L_BLUE, '\\');
}

static int text_length(const char* text) {
    return text ? int(std::strlen(text)) : 0;
}

// Places and sizes past this show nothing whatever the list: held there, no sum below can overflow.
#define LIST_BOX_REACH (1 << 30)

int show_list_box(int y, int x, int h, int w, const char* title, const char* const* list, int n, int first,
                  int marked, byte marked_colour) {
    y = std::clamp(y, -LIST_BOX_REACH, LIST_BOX_REACH), x = std::clamp(x, -LIST_BOX_REACH, LIST_BOX_REACH);
    h = std::clamp(h, -LIST_BOX_REACH, LIST_BOX_REACH), w = std::clamp(w, -LIST_BOX_REACH, LIST_BOX_REACH);
    draw_frame_box(y, x, h, w);
    c_put_str(TERM_L_BLUE, title, y, x + std::max(0, (w - text_length(title)) / 2));
    for (int i = 0; i < h - 1; i++) {
        int index = first + i;
        if (index < 0 || index >= n) return 1;
        c_put_str(index == marked ? marked_colour : TERM_WHITE, list[index], y + 1 + i, x + 1);
    }
    return h - 1;
}

bool ask_in_box(const char* title, int y, int x, char* buffer, int len) {
    int title_len = text_length(title);
    int w = std::max(len, title_len) + 1;
    int left = x - w / 2;
    draw_frame_box(y - 1, left, 3, w);
    c_put_str(TERM_WHITE, title, y, x - title_len / 2);
    move_cursor(y + 1, left + 1);
    return askfor_aux(buffer, len);
}

char show_message_box(const char* text, int y, int x) {
    int tw, th;
    Term_get_size(&tw, &th);
    if (x == -1) {
        x = tw / 2;
        y = th / 2;
    }
    int w = text_length(text) + 1;
    int left = x - w / 2;
    draw_frame_box(y - 1, left, 2, w);
    c_put_str(TERM_WHITE, text, y, left + 1);
    return inkey();
}
