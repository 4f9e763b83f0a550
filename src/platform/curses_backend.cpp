// The ncursesw terminal: set-up and restoring, cells in colour, the cursor, and keys as platform keys.
#include "platform/curses_backend.h"
#include "platform/exit_signals.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <termios.h>
#include <unistd.h>

#include "foundation/colors.h"
#include "foundation/gamma.h"
#include "foundation/term.h"
#include "platform/display.h"
#include "platform/key_encoder.h"

namespace {

constexpr platform_key pkey(byte vk, byte scan, bool ctrl = false, bool shift = false, bool alt = false) {
    return platform_key{vk, scan, bool8(ctrl), bool8(shift), bool8(alt)};
}

struct code_row {
    int code;
    platform_key key;
};

// Keys every terminal description names; the virtual-key code and the PC scan code are the ones the
// same key gives on a PC keyboard.
const code_row code_table[] = {
    {KEY_UP, pkey(VKEY_UP, 0x48)},
    {KEY_DOWN, pkey(VKEY_DOWN, 0x50)},
    {KEY_LEFT, pkey(VKEY_LEFT, 0x4B)},
    {KEY_RIGHT, pkey(VKEY_RIGHT, 0x4D)},
    {KEY_HOME, pkey(VKEY_HOME, 0x47)},
    {KEY_END, pkey(VKEY_END, 0x4F)},
    {KEY_PPAGE, pkey(VKEY_PRIOR, 0x49)},
    {KEY_NPAGE, pkey(VKEY_NEXT, 0x51)},
    {KEY_IC, pkey(VKEY_INSERT, 0x52)},
    {KEY_DC, pkey(VKEY_DELETE, 0x53)},
    {KEY_A1, pkey(VKEY_HOME, 0x47)},
    {KEY_A3, pkey(VKEY_PRIOR, 0x49)},
    {KEY_B2, pkey(VKEY_CLEAR, 0x4C)},
    {KEY_C1, pkey(VKEY_END, 0x4F)},
    {KEY_C3, pkey(VKEY_NEXT, 0x51)},
    {KEY_SR, pkey(VKEY_UP, 0x48, false, true)},
    {KEY_SF, pkey(VKEY_DOWN, 0x50, false, true)},
    {KEY_SLEFT, pkey(VKEY_LEFT, 0x4B, false, true)},
    {KEY_SRIGHT, pkey(VKEY_RIGHT, 0x4D, false, true)},
    {KEY_SHOME, pkey(VKEY_HOME, 0x47, false, true)},
    {KEY_SEND, pkey(VKEY_END, 0x4F, false, true)},
    {KEY_SPREVIOUS, pkey(VKEY_PRIOR, 0x49, false, true)},
    {KEY_SNEXT, pkey(VKEY_NEXT, 0x51, false, true)},
    {KEY_SIC, pkey(VKEY_INSERT, 0x52, false, true)},
    {KEY_SDC, pkey(VKEY_DELETE, 0x53, false, true)},
};

// The twelve function keys' scan codes; terminals report Shift+Fn as F(n+12), Ctrl+Fn as F(n+24) and
// Ctrl+Shift+Fn as F(n+36).
const byte function_scan[12] = {0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x57, 0x58};

bool function_key(int code, platform_key* key) {
    int n = code - KEY_F(1);
    if (n < 0 || n >= 48) return false;
    int f = n % 12, mods = n / 12;
    *key = pkey(byte(VKEY_F1 + f), function_scan[f], mods >= 2, mods == 1 || mods == 3);
    return true;
}

// Modified cursor keys have no fixed codes: the terminal description names them (kUP5 is Ctrl+Up),
// and their codes are looked up when the terminal is taken.
struct extended_name {
    const char* base;
    platform_key key;
};
const extended_name extended_names[] = {
    {"kUP", pkey(VKEY_UP, 0x48)},     {"kDN", pkey(VKEY_DOWN, 0x50)},  {"kLFT", pkey(VKEY_LEFT, 0x4B)},
    {"kRIT", pkey(VKEY_RIGHT, 0x4D)}, {"kHOM", pkey(VKEY_HOME, 0x47)}, {"kEND", pkey(VKEY_END, 0x4F)},
    {"kPRV", pkey(VKEY_PRIOR, 0x49)}, {"kNXT", pkey(VKEY_NEXT, 0x51)}, {"kIC", pkey(VKEY_INSERT, 0x52)},
    {"kDC", pkey(VKEY_DELETE, 0x53)},
};
std::vector<code_row> extended_codes;

void learn_extended_keys() {
    extended_codes.clear();
    for (const extended_name& row : extended_names) {
        // The suffix less one is a modifier mask: 1 Shift, 2 Alt, 4 Ctrl.
        for (int suffix = 2; suffix <= 8; suffix++) {
            char name[16];
            std::snprintf(name, sizeof(name), "%s%d", row.base, suffix);
            const char* seq = tigetstr(name);
            if (!seq || seq == reinterpret_cast<const char*>(-1)) continue;
            int code = key_defined(seq);
            if (code <= 0) continue;
            int mods = suffix - 1;
            platform_key k = row.key;
            k.shift = bool8((mods & 1) != 0);
            k.alt = bool8((mods & 2) != 0);
            k.ctrl = bool8((mods & 4) != 0);
            extended_codes.push_back({code, k});
        }
    }
}

// The keypad in application mode sends ESC O and a letter that no terminal description decodes;
// without a way to see Num Lock it types what its keys are labelled with.
#define KEYPAD_CODE_BASE (KEY_MAX + 1)
const char keypad_letters[] = "pqrstuvwxyMkmjon";
const char keypad_chars[] = "0123456789\r+-*/.";

void define_keypad_keys() {
    for (int i = 0; keypad_letters[i]; i++) {
        char seq[4] = {'\033', 'O', keypad_letters[i], '\0'};
        define_key(seq, KEYPAD_CODE_BASE + i);
    }
}

// US keyboard: the virtual key and scan code of each printable character, and whether Shift types it.
struct char_key {
    char plain, shifted;
    byte vk, scan;
};
const char_key char_keys[] = {
    {'1', '!', '1', 0x02},   {'2', '@', '2', 0x03},  {'3', '#', '3', 0x04},   {'4', '$', '4', 0x05},
    {'5', '%', '5', 0x06},   {'6', '^', '6', 0x07},  {'7', '&', '7', 0x08},   {'8', '*', '8', 0x09},
    {'9', '(', '9', 0x0A},   {'0', ')', '0', 0x0B},  {'-', '_', 0xBD, 0x0C},  {'=', '+', 0xBB, 0x0D},
    {'q', 'Q', 'Q', 0x10},   {'w', 'W', 'W', 0x11},  {'e', 'E', 'E', 0x12},   {'r', 'R', 'R', 0x13},
    {'t', 'T', 'T', 0x14},   {'y', 'Y', 'Y', 0x15},  {'u', 'U', 'U', 0x16},   {'i', 'I', 'I', 0x17},
    {'o', 'O', 'O', 0x18},   {'p', 'P', 'P', 0x19},  {'[', '{', 0xDB, 0x1A},  {']', '}', 0xDD, 0x1B},
    {'a', 'A', 'A', 0x1E},   {'s', 'S', 'S', 0x1F},  {'d', 'D', 'D', 0x20},   {'f', 'F', 'F', 0x21},
    {'g', 'G', 'G', 0x22},   {'h', 'H', 'H', 0x23},  {'j', 'J', 'J', 0x24},   {'k', 'K', 'K', 0x25},
    {'l', 'L', 'L', 0x26},   {';', ':', 0xBA, 0x27}, {'\'', '"', 0xDE, 0x28}, {'`', '~', 0xC0, 0x29},
    {'\\', '|', 0xDC, 0x2B}, {'z', 'Z', 'Z', 0x2C},  {'x', 'X', 'X', 0x2D},   {'c', 'C', 'C', 0x2E},
    {'v', 'V', 'V', 0x2F},   {'b', 'B', 'B', 0x30},  {'n', 'N', 'N', 0x31},   {'m', 'M', 'M', 0x32},
    {',', '<', 0xBC, 0x33},  {'.', '>', 0xBE, 0x34}, {'/', '?', 0xBF, 0x35},  {' ', ' ', VKEY_SPACE, 0x39},
};

// On sixteen colours: the nearest of the standard terminal colours (8-15 are the bright ones).
const byte sixteen_map[16] = {0, 15, 7, 3, 1, 2, 4, 3, 8, 7, 13, 11, 9, 10, 14, 11};

// The sixteen colours a terminal has, as most terminals show them.
const byte terminal_rgb[16][3] = {
    {0, 0, 0},     {205, 0, 0},     {0, 205, 0},     {205, 205, 0},   {0, 0, 238}, {205, 0, 205},
    {0, 205, 205}, {229, 229, 229}, {127, 127, 127}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {92, 92, 255}, {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

int nearest_of_16(const byte* rgb) {
    int best = 0, best_d = 1 << 30;
    for (int i = 0; i < 16; i++) {
        int d = 0;
        for (int c = 0; c < 3; c++)
            d += (terminal_rgb[i][c] - rgb[c]) * (terminal_rgb[i][c] - rgb[c]);
        if (d < best_d) best_d = d, best = i;
    }
    return best;
}

int nearest_of_256(int r, int g, int b) {
    static const int levels[6] = {0, 95, 135, 175, 215, 255};
    auto cube_index = [](int v) {
        int best = 0;
        for (int i = 1; i < 6; i++)
            if (std::abs(levels[i] - v) < std::abs(levels[best] - v)) best = i;
        return best;
    };
    int ri = cube_index(r), gi = cube_index(g), bi = cube_index(b);
    auto dist = [&](int cr, int cg, int cb) {
        return (cr - r) * (cr - r) + (cg - g) * (cg - g) + (cb - b) * (cb - b);
    };
    int best = 16 + 36 * ri + 6 * gi + bi;
    int best_d = dist(levels[ri], levels[gi], levels[bi]);
    for (int i = 0; i < 24; i++) {
        int v = 8 + 10 * i;
        if (dist(v, v, v) < best_d) {
            best_d = dist(v, v, v);
            best = 232 + i;
        }
    }
    return best;
}

// Pair a + 1 draws engine colour a on black; bold marks the bright half on eight-colour terminals.
attr_t colour_attrs[16];

void map_colours() {
    if (!has_colors()) return;
    for (int a = 0; a < 16; a++) {
        bool bold = false;
        int c = curses_colour_for(a, COLORS, &bold);
        init_pair(short(a + 1), short(c), COLOR_BLACK);
        colour_attrs[a] = COLOR_PAIR(a + 1) | (bold ? A_BOLD : A_NORMAL);
    }
}

void init_colours() {
    if (!has_colors()) return;
    start_color();
    map_colours();
}

volatile sig_atomic_t terminal_taken = 0;

// What a signal handler needs to give the terminal back without calling into curses (which is not safe
// inside a handler): the terminal's modes from before, and the sequences that undo curses' set-up.
struct termios saved_modes;
bool modes_saved = false;
char undo_sequence[256];
size_t undo_length = 0;

void learn_undo_sequence() {
    undo_length = 0;
    for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
        const char* seq = tigetstr(name);
        if (!seq || seq == reinterpret_cast<const char*>(-1)) continue;
        size_t n = std::strlen(seq);
        if (undo_length + n >= sizeof(undo_sequence)) break;
        std::memcpy(undo_sequence + undo_length, seq, n);
        undo_length += n;
    }
}

void restore_on_signal(int sig) {
    if (terminal_taken) {
        terminal_taken = 0;
        // A failed write cannot be helped from inside a handler.
        ssize_t written = undo_length ? write(STDOUT_FILENO, undo_sequence, undo_length) : 0;
        (void)written;
        if (modes_saved) tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
    }
    run_exit_signal_hook();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void install_signal_handlers() {
    static const int signals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
    for (int sig : signals)
        std::signal(sig, restore_on_signal);
}

} // namespace

void curses_restore_terminal() {
    if (!terminal_taken) return;
    terminal_taken = 0;
    curs_set(1);
    endwin();
}

bool curses_code_key(int code, platform_key* key) {
    for (const code_row& row : code_table) {
        if (row.code != code) continue;
        *key = row.key;
        return true;
    }
    for (const code_row& row : extended_codes) {
        if (row.code != code) continue;
        *key = row.key;
        return true;
    }
    return function_key(code, key);
}

bool curses_alt_key(unsigned ch, platform_key* key) {
    for (const char_key& row : char_keys) {
        if (ch != byte(row.plain) && ch != byte(row.shifted)) continue;
        bool shifted = ch == byte(row.shifted) && row.plain != row.shifted;
        *key = pkey(row.vk, row.scan, false, shifted, true);
        return true;
    }
    // Control characters: Ctrl with the letter's key.
    if (ch >= 1 && ch <= 26 && ch != 8 && ch != 9 && ch != 13) {
        for (const char_key& row : char_keys) {
            if (row.plain != char('a' + ch - 1)) continue;
            *key = pkey(row.vk, row.scan, true, false, true);
            return true;
        }
    }
    return false;
}

unsigned curses_byte_to_unicode(byte c) {
    static const unsigned cp1252[32] = {
        0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178,
    };
    // Control bytes would move the terminal's cursor: each shows as its visible picture instead.
    if (c < 0x20) return 0x2400 + c;
    if (c == 0x7F) return 0x2421;
    if (c >= 0x80 && c < 0xA0) {
        unsigned u = cp1252[c - 0x80];
        return u < 0xA0 ? '?' : u;
    }
    return c;
}

int curses_colour_for(int a, int colors, bool* bold) {
    a &= 15;
    *bold = false;
    static u16 gamma_built = 0;
    if (gamma_value && gamma_value != gamma_built) gamma_table_init(gamma_value);
    gamma_built = gamma_value;
    byte rgb[3];
    for (int i = 0; i < 3; i++)
        rgb[i] = gamma_value ? gamma_table[color_table[a][i + 1]] : color_table[a][i + 1];
    if (colors >= 256) return nearest_of_256(rgb[0], rgb[1], rgb[2]);
    // The colours as they start keep their long-standing terminal colours.
    bool as_started = !gamma_value && std::memcmp(color_table[a] + 1, color_table_start[a] + 1, 3) == 0;
    int c = as_started ? sixteen_map[a] : nearest_of_16(rgb);
    if (colors >= 16) return c;
    *bold = c >= 8;
    return c & 7;
}

/* The backend */

#define TERMINAL_SIZE_NEEDED "Vyre needs a terminal of at least 80 x 24 characters; this one is %d x %d."

// The terminal type must be known and able to move the cursor; curses would otherwise end the program
// on its own or draw nothing usable.
bool curses_backend::terminal_usable() {
    static char text[256];
    const char* type = std::getenv("TERM");
    if (!type || !type[0]) {
        why_not = "Vyre needs to know the terminal: TERM is not set (try TERM=xterm-256color).";
        return false;
    }
    int error = 0;
    if (setupterm(type, STDOUT_FILENO, &error) != OK) {
        std::snprintf(text, sizeof text,
                      "Vyre does not know the terminal type '%.64s' (try TERM=xterm-256color).", type);
        why_not = text;
        return false;
    }
    const char* move = tigetstr("cup");
    bool addressable = move && move != reinterpret_cast<const char*>(-1);
    del_curterm(cur_term);
    cur_term = nullptr;
    if (!addressable) {
        std::snprintf(text, sizeof text,
                      "Vyre needs a terminal that can move its cursor; '%.64s' cannot (try TERM=xterm-256color).",
                      type);
        why_not = text;
        return false;
    }
    return true;
}

bool curses_backend::start() {
    if (running) return true;
    std::setlocale(LC_ALL, "");
    if (!isatty(0) || !isatty(1)) return false;
    if (!terminal_usable()) return false;
    modes_saved = tcgetattr(STDIN_FILENO, &saved_modes) == 0;
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (!screen) return false;
    if (COLS < 80 || LINES < 24) {
        static char text[160];
        std::snprintf(text, sizeof text, TERMINAL_SIZE_NEEDED, COLS, LINES);
        why_not = text;
        endwin();
        delscreen(screen);
        return false;
    }
    learn_undo_sequence();
    terminal_taken = 1;
    running = true;
    install_signal_handlers();
    // Ctrl-C still interrupts until the start-up is over (take_every_key).
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    set_escdelay(25);
    curs_set(0);
    init_colours();
    learn_extended_keys();
    define_keypad_keys();
    erase();
    refresh();
    return true;
}

void curses_backend::take_every_key() {
    if (running) raw();
}

void curses_backend::stop() {
    if (!running) return;
    running = false;
    curses_restore_terminal();
}

int curses_backend::terminal_cols() const {
    return running ? COLS : 80;
}

int curses_backend::terminal_rows() const {
    return running ? LINES : 24;
}

s32 curses_backend::ticks_ms() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return s32(u32(now.tv_sec * 1000 + now.tv_nsec / 1000000));
}

void curses_backend::sleep_ms(int ms) {
    if (ms <= 0) return;
    timespec span{ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&span, nullptr);
}

bool curses_backend::region_of(int w, layout_region* out) const {
    if (!running || w < 0 || w >= TERM_WINDOWS_MAX) return false;
    layout_region r = laid_out ? layout.regions[w] : layout_region{w == 0, 0, 0, COLS, LINES};
    if (!r.shown) return false;
    r.cols = std::min(r.cols, COLS - r.x);
    r.rows = std::min(r.rows, LINES - r.y);
    if (r.cols <= 0 || r.rows <= 0) return false;
    *out = r;
    return true;
}

void curses_backend::draw_rules() {
    attrset(A_NORMAL);
    for (const layout_rule& rule : layout.rules) {
        if (rule.x < 0 || rule.y < 0 || rule.x >= COLS || rule.y >= LINES) continue;
        if (rule.vertical)
            mvvline(rule.y, rule.x, ACS_VLINE, std::min(rule.length, LINES - rule.y));
        else
            mvhline(rule.y, rule.x, ACS_HLINE, std::min(rule.length, COLS - rule.x));
    }
}

// A new layout starts from a blank screen with its rules; the terminals are drawn again after it.
void curses_backend::set_layout(const subwindow_layout& l) {
    layout = l;
    laid_out = true;
    if (!running) return;
    erase();
    draw_rules();
}

void curses_backend::clear(int w) {
    layout_region r;
    if (!region_of(w, &r)) return;
    attrset(A_NORMAL);
    for (int y = 0; y < r.rows; y++)
        mvhline(r.y + y, r.x, ' ', r.cols);
}

// Cells outside the window's region are cut off, so no window draws over another or a rule.
void curses_backend::wipe(int w, int x, int y, int n) {
    layout_region r;
    if (!region_of(w, &r) || y < 0 || y >= r.rows || x >= r.cols) return;
    if (x < 0) n += x, x = 0;
    if (x + n > r.cols) n = r.cols - x;
    if (n <= 0) return;
    attrset(A_NORMAL);
    mvhline(r.y + y, r.x + x, ' ', n);
}

void curses_backend::text(int w, int x, int y, int n, byte attr, const char* chars) {
    layout_region r;
    if (!region_of(w, &r) || y < 0 || y >= r.rows || x < 0 || x >= r.cols) return;
    if (x + n > r.cols) n = r.cols - x;
    attr_t a = has_colors() ? colour_attrs[attr & 15] : A_NORMAL;
    short pair = short(PAIR_NUMBER(a));
    for (int i = 0; i < n; i++) {
        wchar_t wc[2] = {wchar_t(curses_byte_to_unicode(byte(chars[i]))), L'\0'};
        cchar_t cell;
        setcchar(&cell, wc, a & ~A_COLOR, pair, nullptr);
        mvadd_wch(r.y + y, r.x + x + i, &cell);
    }
}

void curses_backend::cursor(int w, int x, int y, int cols, int rows) {
    (void)cols, (void)rows;
    if (w != 0) return;
    cursor_drawn = true;
    cursor_x = x;
    cursor_y = y;
}

// Shown in place of the game while the terminal is smaller than the main screen, so nothing is cut off
// unseen; the game is drawn again whole when the terminal grows back (a resize redraws everything).
static void show_size_needed() {
    char text[160];
    std::snprintf(text, sizeof text, TERMINAL_SIZE_NEEDED " Make it larger to go on playing.", COLS, LINES);
    erase();
    attrset(A_NORMAL);
    int y = 0, x = 0;
    for (const char* word = text; *word && y < LINES;) {
        int n = int(std::strcspn(word, " "));
        if (x > 0 && x + n > COLS) y++, x = 0;
        if (y >= LINES) break;
        mvaddnstr(y, x, word, std::min(n, COLS - x));
        x += n + 1;
        word += n;
        while (*word == ' ')
            word++;
    }
    curs_set(0);
    refresh();
}

// The physical cursor follows the main window's: a sub-window's refresh puts it back there.
void curses_backend::present(int w) {
    if (!running || w < 0 || w >= TERM_WINDOWS_MAX) return;
    if (COLS < 80 || LINES < 24) {
        show_size_needed();
        return;
    }
    if (w == 0) {
        cursor_shown = cursor_drawn && cursor_y < LINES && cursor_x < COLS;
        cursor_drawn = false;
    }
    if (cursor_shown) {
        move(cursor_y, cursor_x);
        curs_set(1);
    } else {
        curs_set(0);
    }
    refresh();
}

// The palette or the gamma may have changed: the colour pairs are made again from them.
void curses_backend::note_request(int w, int request, int value) {
    (void)w, (void)value;
    if (running && request == TERM_XTRA_REACT) map_colours();
}

void curses_backend::beep() {
    if (running) ::beep();
}

// The title of a terminal belongs to the terminal it runs in: it is left alone.
void curses_backend::set_title(const char* title) {
    (void)title;
}

/* Keys */

void curses_backend::push_char(unsigned ch) {
    platform_event ev{};
    ev.kind = platform_event_kind::character;
    ev.ch = char(byte(ch));
    pending.push_back(ev);
}

void curses_backend::push_code(int code) {
    platform_event ev{};
    if (code == KEY_RESIZE) {
        ev.kind = platform_event_kind::resize;
        ev.cols = COLS;
        ev.rows = LINES;
        pending.push_back(ev);
        return;
    }
    if (code >= KEYPAD_CODE_BASE && code < KEYPAD_CODE_BASE + int(sizeof(keypad_chars)) - 1) {
        push_char(byte(keypad_chars[code - KEYPAD_CODE_BASE]));
        return;
    }
    switch (code) {
    case KEY_BACKSPACE:
        push_char(8);
        return;
    case KEY_ENTER:
        push_char(13);
        return;
    case KEY_BTAB:
        push_char(9);
        return;
    default:
        break;
    }
    ev.kind = platform_event_kind::key;
    if (curses_code_key(code, &ev.key)) pending.push_back(ev);
}

// Escape at once followed by another key is Alt with that key. Alt with a key the menu would take
// (Escape, Tab, Space, F, W, O, H) has no menu here: the two keys are passed on as they came.
void curses_backend::push_escape(bool wait) {
    (void)wait;
    timeout(0);
    wint_t next;
    int got = get_wch(&next);
    if (got == ERR) {
        push_char(27);
        return;
    }
    platform_event ev{};
    ev.kind = platform_event_kind::key;
    bool known =
        got == KEY_CODE_YES ? curses_code_key(int(next), &ev.key) : curses_alt_key(unsigned(next), &ev.key);
    if (known) {
        ev.key.alt = TRUE;
        if (key_is_sequence(ev.key)) {
            pending.push_back(ev);
            return;
        }
    }
    push_char(27);
    if (got == KEY_CODE_YES)
        push_code(int(next));
    else if (next < 0x80)
        push_char(unsigned(next));
}

bool curses_backend::read_input(int wait_ms) {
    timeout(wait_ms);
    wint_t ch;
    int got = get_wch(&ch);
    if (got == ERR) return false;
    if (got == KEY_CODE_YES) {
        push_code(int(ch));
    } else if (ch == 27) {
        push_escape(wait_ms != 0);
    } else if (ch == 127) {
        push_char(8); // most terminals send DEL for Backspace
    } else if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) {
        push_char(unsigned(ch));
    }
    // The game's text is one byte a character, read as Latin-1 where ASCII ends (as the window front
    // end delivers it): a character beyond that is no key of the game, and it alone is dropped.
    return true;
}

int curses_backend::next_event_within(platform_event* ev, int ms) {
    if (!running) return -1;
    if (pending.empty()) read_input(ms < 0 ? 0 : ms);
    if (pending.empty()) return 0;
    *ev = pending.front();
    pending.pop_front();
    return 1;
}

bool curses_backend::next_event(platform_event* ev, bool wait) {
    if (!running) return false;
    // A read that yields nothing the game can use (an unknown key) is followed by another.
    for (int tries = 0; pending.empty(); tries++) {
        if (!read_input(wait ? -1 : 0)) {
            if (!wait || tries > 1000) return false;
        }
    }
    *ev = pending.front();
    pending.pop_front();
    return true;
}
