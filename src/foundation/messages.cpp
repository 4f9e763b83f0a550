// The top line: collecting messages on one line, "-more-" when it is full, splitting long messages.
#include "foundation/messages.h"

#include <cstring>

#include "foundation/colors.h"
#include "foundation/inkey.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "interface/subwindows.h"
#include "player/pending_work.h"
#include "player/player_type.h"

bool8 message_shown = FALSE;
s16 message_column = 0;

// Texts longer than this are not shown on the top line.
#define MESSAGE_SHOW_MAX 1000
// Room kept at the right of the top line for "-more-".
#define MESSAGE_MORE_ROOM 8
// A long message is split at a space from this column on.
#define MESSAGE_SPLIT_FROM 40

// The message sub-windows are drawn again with the next pending window work, or at once (and then
// only they: other pending window work keeps its turn).
static void message_window_changed(bool redraw_now) {
    if (!player) return;
    player->window |= PW_MESSAGE;
    if (!redraw_now) return;
    refresh_message_window();
    player->window &= ~PW_MESSAGE;
}

static int top_line_width() {
    return Term ? Term->width : 80;
}

static bool more_acknowledging_key(char ch) {
    return ch == KEY_ESCAPE || ch == ' ' || ch == '\n' || ch == '\r';
}

// Shows "-more-" and returns the key that ended the wait.
static char more_prompt_key(int x) {
    Term_putstr(x, 0, -1, use_color ? TERM_L_BLUE : TERM_WHITE, "-more-");
    char ch;
    for (;;) {
        ch = inkey();
        if (quick_messages || more_acknowledging_key(ch)) break;
        ring_error_bell();
    }
    Term_erase_run(0, 0, TERM_SIZE_MAX);
    return ch;
}

void show_more_prompt(int x) {
    more_prompt_key(x);
}

// Ends what the top line shows before the next message: with auto_more the line is cleared at once and
// the game goes on (the messages are still drawn, so the player sees them pass); otherwise "-more-".
static void top_line_pass(int x) {
    if (auto_more) Term_erase_run(0, 0, TERM_SIZE_MAX);
    else show_more_prompt(x);
}

static int color_letter_index(char letter) {
    const char* at = letter ? std::strchr(COLOR_LETTERS, letter) : nullptr;
    return at ? int(at - COLOR_LETTERS) : -1;
}

void display_message(int x, int y, int n, byte colour, const char* text) {
    // No terminal is wider: nothing would show, and the columns counted on from x could overflow.
    if (x >= TERM_SIZE_MAX) return;
    char run[TERM_SIZE_MAX + 1];
    int run_len = 0, k = 0;
    auto put_run = [&]() {
        if (run_len) Term_putstr(x + k - run_len, y, run_len, colour, run);
        run_len = 0;
    };
    for (int i = 0; i < n && text[i]; i++) {
        char c = text[i];
        if (c == '#' && i + 1 < n && text[i + 1]) {
            char next = text[++i];
            if (next != '#') {
                // An unknown letter keeps the colour: it must never become a picture attribute.
                int a = color_letter_index(next);
                if (a >= 0 && byte(a) != colour) {
                    put_run();
                    colour = byte(a);
                }
                continue;
            }
            c = '#';
        }
        if (run_len == TERM_SIZE_MAX) put_run();
        run[run_len++] = c;
        run[run_len] = '\0';
        k++;
    }
    put_run();
}

// The columns the first n characters of a message take on screen: a colour code ("#R") takes none, and
// "##" shows one '#', as display_message draws them.
static int message_width(const char* text, int n) {
    int width = 0;
    for (int i = 0; i < n && text[i]; i++, width++)
        if (text[i] == '#' && i + 1 < n && text[i + 1] && text[i + 1] != '#') width--, i++;
        else if (text[i] == '#' && i + 1 < n && text[i + 1] == '#') i++;
    return width;
}

// Shows a text too long for the top line piece by piece, each piece followed by "-more-"; returns the
// rest, which fits. `room` is at least 2, so every piece moves the text on.
static char* show_long_message(byte colour, char* text, int* n, int room) {
    int w = top_line_width();
    while (*n > room) {
        int split = room;
        for (int i = w - MESSAGE_MORE_ROOM - 1; i >= MESSAGE_SPLIT_FROM; i--) {
            if (text[i] == ' ') {
                split = i;
                break;
            }
        }
        display_message(0, 0, split, colour, text);
        top_line_pass(split + 1);
        text[split - 1] = ' ';
        text += split - 1;
        *n -= split - 1;
    }
    return text;
}

void cmsg_print(byte colour, const char* text) {
    int w = top_line_width();
    int room = w - MESSAGE_MORE_ROOM;
    if (!message_shown) message_column = 0;
    int n = text ? int(strnlen(text, MESSAGE_SHOW_MAX + 1)) : 0;

    if (message_column && (!text || message_column + message_width(text, n) > room)) {
        top_line_pass(message_column);
        message_shown = FALSE;
        message_column = 0;
    }
    if (!text || n > MESSAGE_SHOW_MAX) return;

    if (character_ready) message_add(MESSAGE_GAME, text, colour);

    // The caller's text may be a literal or a quark: splitting works on a copy.
    char copy[MESSAGE_SHOW_MAX + 1];
    std::memcpy(copy, text, size_t(n) + 1);
    char* rest = show_long_message(colour, copy, &n, room < 2 ? 2 : room);

    display_message(message_column, 0, n, colour, rest);
    message_window_changed(auto_more);
    message_shown = TRUE;
    message_column = s16(message_column + message_width(rest, n) + 1);
    if (fresh_message) Term_refresh();
}

void msg_print(const char* text) {
    cmsg_print(TERM_WHITE, text);
}

void msg_print_passing_key() {
    if (!message_shown) message_column = 0;
    if (!message_column) return;
    if (auto_more) {
        msg_print(nullptr);
        return;
    }
    char key = more_prompt_key(message_column);
    message_shown = FALSE;
    message_column = 0;
    if (!more_acknowledging_key(key)) Term_unget_key(key);
}
