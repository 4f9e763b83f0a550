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

static void file_end_line() {
    std::fputc('\n', text_out_file);
    text_out_file_column = 0;
}

static void file_write_indent() {
    for (int i = 0; i < text_out_indent; i++)
        std::fputc(' ', text_out_file);
    text_out_file_column = text_out_indent;
}

struct file_scan {
    int length;     // characters before the room ran out, a newline or the end
    int last_space; // -1 when none was seen
};

static file_scan file_scan_piece(const char* s, int room) {
    file_scan scan{0, -1};
    while (scan.length < room && s[scan.length] && s[scan.length] != '\n') {
        if (s[scan.length] == ' ') scan.last_space = scan.length;
        scan.length++;
    }
    return scan;
}

// How much of the scanned piece goes on this line; -1 ends the line first without writing. A leading
// space breaks the line before its word, except at the indent column, where breaking would only leave
// an empty line.
static int file_piece_length(const char* s, file_scan scan, int room) {
    bool at_indent = text_out_file_column == text_out_indent;
    bool no_break = scan.last_space < 0 || (scan.last_space == 0 && at_indent);
    if (no_break && scan.length == room)
        return at_indent ? room : -1; // at the indent: a word longer than the line
    char stop = s[scan.length];
    return (stop == '\n' || stop == '\0') ? scan.length : scan.last_space;
}

void text_out_file_hook(byte colour, const char* text) {
    (void)colour;
    if (!text_out_file || !text) return;
    int wrap = text_out_wrap > 0 ? text_out_wrap : TEXT_OUT_FILE_WIDTH;
    const char* s = text;
    while (*s) {
        int room = wrap - text_out_file_column; // taken before the indent is written
        if (text_out_file_column == 0) file_write_indent();
        // A call that starts at or past the wrap column has no room: the line ends, unless the column is
        // the indent itself, where a character must still go out or the text would never end.
        if (room <= 0) room = text_out_file_column == text_out_indent ? 1 : 0;
        int len = file_piece_length(s, file_scan_piece(s, room), room);
        if (len < 0) {
            file_end_line();
            continue;
        }
        file_put_run(s, len);
        s += len;
        if (!*s) break;
        if (*s == '\n') s++;
        file_end_line();
        while (*s == ' ')
            s++;
    }
}
