// Text at a position and the two text-output hooks.
#include "foundation/screen_text.h"

#include <cctype>

#include "foundation/colors.h"
#include "foundation/term.h"
#include "gamedata/options.h"

text_out_hook_fn text_out_hook = text_out_screen_hook;
int text_out_wrap = 0;
int text_out_indent = 0;
FILE* text_out_file = nullptr;
int text_out_file_column = 0;

// The file hook's width when no wrap column is set.
#define TEXT_OUT_FILE_WIDTH 75

void move_cursor(int row, int col) {
    Term_gotoxy(col, row);
}

void c_put_str(byte colour, const char* text, int row, int col) {
    Term_putstr(col, row, -1, use_color ? colour : TERM_WHITE, text);
}

void put_str_white(const char* text, int row, int col) {
    c_put_str(TERM_WHITE, text, row, col);
}

void c_prt(byte colour, const char* text, int row, int col) {
    Term_erase_run(col, row, TERM_SIZE_MAX);
    c_put_str(colour, text, row, col);
}

void prt(const char* text, int row, int col) {
    c_prt(TERM_WHITE, text, row, col);
}

void clear_from(int row) {
    int w, h;
    Term_get_size(&w, &h);
    for (int y = row < 0 ? 0 : row; y < h; y++)
        Term_erase_run(0, y, TERM_SIZE_MAX);
}

void text_out(const char* text) {
    text_out_hook(TERM_WHITE, text);
}

void text_out_c(byte colour, const char* text) {
    text_out_hook(colour, text);
}

static bool text_out_printable(char c) {
    return std::isprint(static_cast<unsigned char>(c)) != 0;
}

// Goes on at the indent column of the next row, erased from there; false below the last row, where
// the rest of the text is dropped.
static bool screen_next_row(int* x, int* y) {
    *x = text_out_indent;
    (*y)++;
    return Term_erase_run(*x, *y, TERM_SIZE_MAX) == 0;
}

// The start of the word that ends at column wrap - 2 of row y, or 0 when there is nothing to carry
// (the cell there is a space, or the word runs back to column 0).
static int screen_word_start(int y, int wrap) {
    int start = 0;
    for (int i = wrap - 2; i >= 0; i--) {
        byte a;
        char c;
        Term_peek_cell(i, y, &a, &c);
        if (c == ' ') break;
        start = i;
    }
    return start;
}

// Moves the word being written to the next row; false when there is no next row.
static bool screen_wrap_word(int* x, int* y, int wrap) {
    int start = *x < wrap ? screen_word_start(*y, wrap) : 0;
    byte attrs[TERM_SIZE_MAX];
    char chars[TERM_SIZE_MAX];
    int n = 0;
    if (start > 0) {
        for (int i = start; i < wrap - 1; i++, n++)
            Term_peek_cell(i, *y, &attrs[n], &chars[n]);
        Term_erase_run(start, *y, TERM_SIZE_MAX);
    }
    if (!screen_next_row(x, y)) return false;
    for (int i = 0; i < n; i++) {
        Term_add_char(attrs[i], chars[i]);
        if (++*x > wrap) *x = wrap;
    }
    return true;
}

void text_out_screen_hook(byte colour, const char* text) {
    int w, h, x, y;
    Term_get_size(&w, &h);
    Term_query_pos(&x, &y);
    int wrap = (text_out_wrap > 0 && text_out_wrap < w) ? text_out_wrap : w;
    for (const char* s = text; s && *s; s++) {
        char ch = *s;
        if (ch == '\n') {
            if (!screen_next_row(&x, &y)) return;
            continue;
        }
        if (!text_out_printable(ch)) ch = ' ';
        if (x >= wrap - 1 && ch != ' ' && !screen_wrap_word(&x, &y, wrap)) return;
        Term_add_char(colour, ch);
        if (++x > wrap) x = wrap;
    }
}

static void file_put_run(const char* s, int n) {
    for (int i = 0; i < n; i++)
        std::fputc(text_out_printable(s[i]) ? s[i] : ' ', text_out_file);
    text_out_file_column += n;
}

void text_out_file_hook(byte colour, const char* text) {
    (void)colour;
    if (!text_out_file || !text) return;
    int wrap = text_out_wrap > 0 ? text_out_wrap : TEXT_OUT_FILE_WIDTH;
    const char* s = text;
    while (*s) {
        int room = wrap - text_out_file_column;
        if (text_out_file_column == 0) {
            for (int i = 0; i < text_out_indent; i++)
                std::fputc(' ', text_out_file);
            text_out_file_column = text_out_indent;
        }
        int n = 0, last_space = -1;
        while (n < room && s[n] && s[n] != '\n') {
            if (s[n] == ' ') last_space = n;
            n++;
        }
        // A leading space breaks the line before its word, except at the indent column, where breaking
        // would only leave an empty line.
        bool no_break = last_space < 0 || (last_space == 0 && text_out_file_column == text_out_indent);
        int len;
        if (no_break && n == room) {
            if (text_out_file_column != text_out_indent) {
                std::fputc('\n', text_out_file);
                text_out_file_column = 0;
                continue;
            }
            len = n; // a word longer than the line
        } else {
            len = (s[n] == '\n' || s[n] == '\0') ? n : last_space;
        }
        file_put_run(s, len);
        s += len;
        if (!*s) break;
        if (*s == '\n') s++;
        std::fputc('\n', text_out_file);
        text_out_file_column = 0;
        while (*s == ' ')
            s++;
    }
}
