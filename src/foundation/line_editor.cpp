// The line editor: editing at the cursor, and completing command names.
#include "foundation/line_editor.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "foundation/colors.h"
#include "foundation/inkey.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "objects/cmdline_commands.h"

// Edits one line of text in place on the terminal, key by key. The loop in askfor_aux reads a key,
// lets askfor_key change the buffer and the length k, then terminates the buffer at k and redraws
// it. Each edit also copies the line to askfor_typed, the beginning that askfor_complete matches
// command names against.
bool8 askfor_completion_mode = FALSE;

// The editor's line is 80 columns, or the terminal's width where it is wider.
#define ASKFOR_LINE_WIDTH 80
#define ASKFOR_TYPED_MAX 100
#define ASKFOR_LIST_WIDTH 80

// What the player has typed so far, which completion matches against.
static char askfor_typed[ASKFOR_TYPED_MAX];

static void askfor_set_typed(const char* text, int k) {
    int n = k < ASKFOR_TYPED_MAX - 1 ? k : ASKFOR_TYPED_MAX - 1;
    std::memcpy(askfor_typed, text, n);
    askfor_typed[n] = '\0';
}

int askfor_complete(char* buffer, int k, int len) {
    if (k < ASKFOR_TYPED_MAX) askfor_typed[k] = '\0';
    size_t typed_len = std::strlen(askfor_typed);
    int w, h, row = 1;
    Term_get_size(&w, &h);
    bool first = true;
    for (int i = 0; i < cmdline_count; i++) {
        const char* name = cmdline_commands[i].name;
        if (std::strncmp(name, askfor_typed, typed_len) != 0) continue;
        // Names that no longer fit on the screen are not listed, but they still narrow the common
        // beginning.
        if (row < h) {
            Term_erase_run(0, row, ASKFOR_LIST_WIDTH);
            Term_putstr(0, row, -1, TERM_WHITE, name);
            row++;
        }
        if (first) {
            std::strncpy(buffer, name, len);
            buffer[len] = '\0';
            first = false;
            continue;
        }
        // Matches agree on the typed part, so comparing starts at k, and each further name can
        // only shorten the buffer. With "s" typed, the names "save" and "say" leave "sa", and 3 is
        // returned.
        int j = std::min(k, int(std::strlen(buffer)));
        while (buffer[j] && name[j] && buffer[j] == name[j])
            j++;
        buffer[j] = '\0';
    }
    return int(std::strlen(buffer)) + 1;
}

static void askfor_show(int x, int y, int len, byte colour, const char* buffer) {
    Term_erase_run(x, y, len);
    Term_putstr(x, y, -1, colour, buffer);
}

// ASCII, and the letters and signs of Latin-1 the front ends deliver for accented keys ("é").
static bool askfor_printable(char key) {
    // The cast matters because isprint is undefined for the negative values a plain char may hold.
    const unsigned char c = static_cast<unsigned char>(key);
    return std::isprint(c) || c >= 0xA0;
}

// Applies one key to the buffer; true when the key ends the editing.
static bool askfor_key(char key, char* buffer, int len, int* k) {
    switch (key) {
    case KEY_ESCAPE:
        *k = 0;
        return true;
    case '\n':
    case '\r':
        *k = int(std::strlen(buffer));
        return true;
    case '\t':
        if (askfor_completion_mode && *k > 0) {
            // Loading takes an earlier list off the screen; saving again leaves a screen for the
            // final screen_load in askfor_aux.
            screen_load();
            screen_save();
            *k = askfor_complete(buffer, *k, len);
        } else {
            ring_error_bell();
        }
        // The decrement below takes back the extra one in the result of askfor_complete: 3 becomes
        // 2 for "sa".
        [[fallthrough]];
    case '\b':
    case 127:
        if (*k > 0) (*k)--;
        askfor_set_typed(buffer, *k);
        return false;
    default:
        if (*k < len && askfor_printable(key)) {
            buffer[(*k)++] = key;
            askfor_set_typed(buffer, *k);
        } else {
            ring_error_bell();
        }
        return false;
    }
}

bool askfor_aux(char* buffer, int len) {
    int x, y, w = ASKFOR_LINE_WIDTH, h = 0;
    Term_query_pos(&x, &y);
    Term_get_size(&w, &h);
    const int width = std::max(w, ASKFOR_LINE_WIDTH);
    if (len < 1) len = 1;
    if (x < 0 || x >= width) x = 0;
    // The answer is cut to what fits on the row: at column 70 of 80, a len of 20 becomes 10.
    if (x + len > width) len = width - x;
    buffer[len] = '\0';
    askfor_show(x, y, len, TERM_YELLOW, buffer);

    bool completing = askfor_completion_mode;
    if (completing) {
        screen_save();
        askfor_set_typed(buffer, int(std::strlen(buffer)));
    }
    // The default is still in the buffer while k is 0: Enter takes its whole length, whereas a
    // printable key overwrites it from the start.
    int k = 0;
    char key;
    const bool8 was_text_entry = inkey_text_entry;
    for (;;) {
        Term_gotoxy(x + k, y);
        inkey_text_entry = TRUE;
        key = inkey();
        inkey_text_entry = was_text_entry;
        bool done = askfor_key(key, buffer, len, &k);
        buffer[k] = '\0';
        askfor_show(x, y, len, TERM_WHITE, buffer);
        if (done) break;
    }
    if (completing) screen_load();
    return key != KEY_ESCAPE;
}
