// Playing a screen movie back: the lines of a movie file drawn on the main terminal, fluidly or step
// by step. Movies are files players share, so every number a line holds is checked before it is used.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "foundation/colors.h"
#include "foundation/files.h"
#include "foundation/inkey.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/file_paths.h"
#include "gamedata/name_lookup.h"
#include "interface/cmovie.h"
#include "objects/screen_dump.h"

namespace {

// A delay is waited out in slices, so a key still ends it at once.
#define CMOVIE_DELAY_SLICE 50
// No delay of a file lasts longer than a minute.
#define CMOVIE_DELAY_MAX 60000
#define CMOVIE_SPEED_MAX 5

enum class line_result { next, end, malformed };

struct cmovie_player {
    char colours[CMOVIE_ROW_WIDTH];
    bool step = false;
    int speed = 1;
};

// A whole number at *text; *text then points just past its digits. False when there are none.
bool read_number(const char** text, long* value) {
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(*text, &end, 10);
    if (end == *text) return false;
    if (errno == ERANGE) n = n < 0 ? LONG_MIN : LONG_MAX;
    *value = n;
    *text = end;
    return true;
}

// A number followed by a ':', which is passed over.
bool read_field(const char** text, long* value) {
    if (!read_number(text, value) || **text != ':') return false;
    (*text)++;
    return true;
}

// Control characters would reach a real terminal as its commands; the screen shows them as blanks.
char shown_char(char c) {
    byte b = byte(c);
    return b < 32 || b == 127 ? ' ' : c;
}

byte letter_colour(char letter) {
    int a = color_char_to_attr(letter);
    return a < 0 ? TERM_WHITE : byte(a);
}

bool cell_on_screen(long x, long y) {
    int w = 0, h = 0;
    Term_get_size(&w, &h);
    return x >= 0 && y >= 0 && x < w && y < h;
}

// The keys of fluid and step mode alike; true when the key is Escape.
bool common_key(cmovie_player* p, char key) {
    switch (key) {
    case KEY_ESCAPE:
        return true;
    case ' ':
        p->step = true;
        break;
    case '+':
        p->speed = p->speed > 0 ? p->speed - 1 : 0;
        break;
    case '-':
        p->speed = p->speed < CMOVIE_SPEED_MAX ? p->speed + 1 : CMOVIE_SPEED_MAX;
        break;
    case 'D':
        do_cmd_html_dump();
        break;
    case 't':
        p->step = false;
        break;
    default:
        break;
    }
    return false;
}

// Polls one key without waiting; true when it ends the playback.
bool poll_key(cmovie_player* p) {
    inkey_scan = TRUE;
    char key = inkey();
    return key && common_key(p, key);
}

bool key_pending() {
    char ch;
    return Term_read_key(&ch, FALSE, FALSE) == 0;
}

// Speed level 1 plays the movie as recorded; each level adds (or, at 0, takes off) half the delay.
long scaled_delay(const cmovie_player* p, long ms) {
    if (ms < 0) return 0;
    if (ms > CMOVIE_DELAY_MAX) ms = CMOVIE_DELAY_MAX;
    return ms * (p->speed + 1) / 2;
}

// Waits out the delay, cut short by any key (the next line's poll reads it).
void fluid_delay(long ms) {
    Term_refresh();
    while (ms > 0 && !key_pending()) {
        int slice = ms < CMOVIE_DELAY_SLICE ? int(ms) : CMOVIE_DELAY_SLICE;
        Term_xtra(TERM_XTRA_DELAY, slice);
        ms -= slice;
    }
}

// Step mode: keys until one moves on; true when Escape ends the playback.
bool step_wait(cmovie_player* p) {
    Term_refresh();
    for (;;) {
        char key = inkey();
        if (key == 't') {
            p->step = false;
            return false;
        }
        if (key == KEY_ESCAPE) return true;
        if (key == ' ' || key == '+' || key == '-' || key == 'D') {
            common_key(p, key);
            continue;
        }
        return false;
    }
}

line_result play_step(cmovie_player* p, const char* data) {
    long ms = 0;
    if (!read_number(&data, &ms)) return line_result::malformed;
    if (!p->step) {
        fluid_delay(scaled_delay(p, ms));
        return line_result::next;
    }
    return step_wait(p) ? line_result::end : line_result::next;
}

// The row number and the text after its ':', which must hold at least one character.
bool row_text(const char* data, long* row, const char** text) {
    if (!read_field(&data, row) || !*data) return false;
    *text = data;
    return true;
}

line_result play_colours(cmovie_player* p, const char* data) {
    long row = 0;
    const char* text = nullptr;
    if (!row_text(data, &row, &text)) return line_result::malformed;
    size_t n = std::strlen(text);
    for (size_t x = 0; x < CMOVIE_ROW_WIDTH; x++)
        p->colours[x] = x < n ? text[x] : 'w';
    return line_result::next;
}

// Columns past the line's end draw white blanks; cells off the terminal are skipped.
line_result play_chars(cmovie_player* p, const char* data) {
    long row = 0;
    const char* text = nullptr;
    if (!row_text(data, &row, &text)) return line_result::malformed;
    size_t n = std::strlen(text);
    for (size_t x = 0; x < CMOVIE_ROW_WIDTH; x++) {
        char c = x < n ? shown_char(text[x]) : ' ';
        if (cell_on_screen(long(x), row)) Term_putch(int(x), int(row), letter_colour(p->colours[x]), c);
        p->colours[x] = 'w';
    }
    if (cell_on_screen(0, row)) Term_redraw_section(0, int(row), CMOVIE_ROW_WIDTH - 1, int(row));
    return line_result::next;
}

// "column:row:code" or "column:row:code:letter-code"; what follows the numbers is not read.
line_result play_cell(const char* data) {
    long x = 0, y = 0, code = 0, letter = 'w';
    if (!read_field(&data, &x) || !read_field(&data, &y) || !read_number(&data, &code))
        return line_result::malformed;
    if (*data == ':') {
        data++;
        if (!read_number(&data, &letter)) letter = 'w';
    }
    if (!cell_on_screen(x, y)) return line_result::next;
    Term_putch(int(x), int(y), letter_colour(char(letter)), shown_char(char(code)));
    Term_redraw_section(int(x), int(y), int(x), int(y));
    return line_result::next;
}

void play_box(const char* text) {
    Term_erase_run(0, 0, 255);
    Term_putstr(0, 0, -1, TERM_VIOLET, "###");
    Term_putstr(3, 0, -1, TERM_ORANGE, text);
    int x = 3 + int(std::strlen(text));
    Term_putstr(x, 0, -1, TERM_VIOLET, "###");
    Term_putstr(x + 3, 0, -1, TERM_WHITE, "(more)");
}

line_result play_line(cmovie_player* p, const char* line) {
    if (!line[0] || line[0] == '#') return line_result::next;
    if (line[1] != ':') return line_result::end;
    const char* data = line + 2;
    switch (line[0]) {
    case 'C':
        Term_clear();
        break;
    case 'B':
        play_box(data);
        break;
    case 'W':
        inkey();
        break;
    case 'S':
        return play_step(p, data);
    case 'E':
        return play_colours(p, data);
    case 'L':
        return play_chars(p, data);
    case 'P':
        return play_cell(data);
    default:
        break;
    }
    return line_result::next;
}

void show_help() {
    Term_clear();
    prt("While viewing the movie you can press Escape to exit, t/Space to switch between", 0, 0);
    prt("fluid more and step by step mode and any other key to step a frame in step by", 1, 0);
    prt("step mode.", 2, 0);
    prt("You can press D to do an html screenshot of the current frame.", 3, 0);
    prt("You can also use + and - to speed up/down the playing speed.", 5, 0);
    prt("Press any key when ready.", 8, 0);
    inkey();
    Term_clear();
}

// Strips the line break (and a carriage return before it).
void chomp(char* line, ssize_t n) {
    while (n > 0 && (line[n - 1] == '\n' || line[n - 1] == '\r'))
        line[--n] = '\0';
}

int play_file(FILE* f) {
    cmovie_player p;
    std::memset(p.colours, 'w', sizeof(p.colours));
    char* line = nullptr;
    size_t capacity = 0;
    ssize_t n;
    int result = 0;
    while ((n = getline(&line, &capacity, f)) >= 0) {
        if (poll_key(&p)) break;
        chomp(line, n);
        line_result r = play_line(&p, line);
        if (r == line_result::next) continue;
        if (r == line_result::malformed) result = -2;
        break;
    }
    std::free(line);
    return result;
}

} // namespace

int cmovie_play(const char* file) {
    char path[1024];
    path_build(path, sizeof(path), OSTVALE_DIR_CMOV, file);
    FILE* f = std::fopen(path, "r");
    if (!f) return -1;
    full_screen_active++;
    Term_save();
    show_help();
    int result = play_file(f);
    Term_load();
    full_screen_active--;
    std::fclose(f);
    return result;
}
