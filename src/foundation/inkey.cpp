// Reading the player's keys: keymap text first, then the main terminal's ring through macro expansion.
#include "foundation/inkey.h"

#include <cstring>

#include "foundation/macros.h"
#include "foundation/screen_save.h"
#include "foundation/term.h"
#include "game/key_wait_marks.h"
#include "gamedata/options.h"
#include "interface/cmovie.h"
#include "interface/macro_record.h"
#include "objects/screen_dump.h"

const char* keymap_buffer = nullptr;
bool8 inkey_scan = FALSE;
bool8 inkey_raw = FALSE;
bool8 waiting_for_command = FALSE;
bool8 inkey_macro_active = FALSE;
bool8 inkey_text_entry = FALSE;
bool8 inkey_trigger_active = FALSE;
bool8 inkey_drop_request = FALSE;

// Waits between looks for the next key of an incomplete trigger grow by this step; at the limit the
// wait ends (10 + 20 + ... + 90 = 450 ms in all).
#define INKEY_WAIT_STEP 10
#define INKEY_WAIT_LIMIT 100

static void inkey_clear_call_flags() {
    inkey_scan = FALSE;
    waiting_for_command = FALSE;
    inkey_drop_request = FALSE;
    inkey_raw = FALSE;
}

static bool key_waiting() {
    char ch;
    return Term_read_key(&ch, FALSE, FALSE) == 0;
}

// A front end that can deliver no key ends the wait as Escape would, so no prompt waits for ever.
static char read_key_waiting() {
    char ch;
    return Term_read_key(&ch, TRUE, TRUE) == 0 ? ch : char(KEY_ESCAPE);
}

// Pushes keys back in front of the ring, the last first; false when the ring filled up.
static bool unget_keys(const char* keys, size_t n) {
    while (n > 0) {
        if (Term_unget_key(keys[--n]) != 0) return false;
    }
    return true;
}

// A macro whose keys could not all be queued is abandoned whole: the flag must not stay on, or
// expansion would stay off until the next flush.
static char macro_abandon() {
    inkey_macro_active = FALSE;
    return 0;
}

char inkey_expand_macros() {
    char ch = read_key_waiting();
    if (byte(ch) == KEY_MACRO_END) {
        inkey_macro_active = FALSE;
        return ch;
    }
    if (inkey_macro_active || inkey_trigger_active) return ch;
    if (inkey_text_entry && byte(ch) == KEY_TRIGGER) return ch;

    char buf[MACRO_ACTION_BUF];
    size_t n = 0;
    buf[n++] = ch;
    buf[n] = '\0';
    if (macro_lookup_starting(buf) < 0) return ch;

    int wait = 0;
    while (macro_lookup_longer(buf) >= 0) {
        char next;
        if (n + 1 < sizeof(buf) && Term_read_key(&next, FALSE, TRUE) == 0) {
            buf[n++] = next;
            buf[n] = '\0';
            wait = 0;
            continue;
        }
        wait += INKEY_WAIT_STEP;
        if (wait >= INKEY_WAIT_LIMIT) break;
        Term_xtra(TERM_XTRA_DELAY, wait);
    }

    int m = macro_lookup_ready(buf);
    if (m < 0) {
        if (!unget_keys(buf, n)) return 0;
        return read_key_waiting();
    }
    size_t trigger_len = std::strlen(macro_table.triggers[m]);
    if (!unget_keys(buf + trigger_len, n - trigger_len)) return 0;
    inkey_macro_active = TRUE;
    if (Term_unget_key(char(KEY_MACRO_END)) != 0) return macro_abandon();
    const char* action = macro_table.actions[m];
    if (!unget_keys(action, std::strlen(action))) return macro_abandon();
    return 0;
}

// Raw keys come straight from the ring; without waiting, polls for up to 450 ms.
static char inkey_read_raw() {
    if (!inkey_scan) return read_key_waiting();
    char ch = 0;
    for (int wait = INKEY_WAIT_STEP;; wait += INKEY_WAIT_STEP) {
        if (Term_read_key(&ch, FALSE, TRUE) == 0) return ch;
        if (wait >= INKEY_WAIT_LIMIT) return 0;
        Term_xtra(TERM_XTRA_DELAY, wait);
    }
}

// The translation of one expanded key (steps e to h); 0 when it is swallowed.
static char inkey_translate(char ch) {
    if (byte(ch) == KEY_SCREEN_DUMP || (byte(ch) == KEY_SCREEN_DUMP_ALT && !rogue_like_commands)) {
        ch = 0;
        if (cmovie_mode) {
            cmovie_text_note();
        } else {
            do_cmd_html_dump();
        }
    }
    if (ch == '`') ch = char(KEY_ESCAPE);
    if (inkey_trigger_active && byte(ch) <= 32) {
        ch = 0;
        inkey_trigger_active = FALSE;
    }
    if (byte(ch) == KEY_MACRO_END) {
        ch = 0;
    } else if (byte(ch) == KEY_TRIGGER) {
        ch = 0;
        inkey_trigger_active = TRUE;
    } else if (inkey_trigger_active) {
        ch = 0;
    }
    return ch;
}

static char inkey_wait() {
    if (keymap_buffer && *keymap_buffer && !inkey_drop_request) {
        char ch = *keymap_buffer++;
        inkey_clear_call_flags();
        macro_record_key(ch);
        return ch;
    }
    keymap_buffer = nullptr;

    if (inkey_drop_request) {
        inkey_macro_active = FALSE;
        inkey_trigger_active = FALSE;
        Term_drop_keys();
    }

    int cursor_was = 0;
    Term_query_cursor(&cursor_was);
    if (!inkey_scan && (!waiting_for_command || hilite_player || full_screen_active)) Term_set_cursor(1);

    term_type* old = Term;
    Term_select(term_windows[0]);
    bool refreshed = false;
    char ch = 0;
    while (!ch) {
        if (!inkey_raw && inkey_scan && !key_waiting()) break;
        if (!refreshed && !key_waiting()) {
            Term_select(old);
            Term_refresh();
            Term_select(term_windows[0]);
            game_clear_key_wait_marks();
            refreshed = true;
        }
        if (inkey_raw) {
            ch = inkey_read_raw();
            break;
        }
        ch = inkey_translate(inkey_expand_macros());
    }

    Term_select(old);
    Term_set_cursor(cursor_was);
    inkey_clear_call_flags();
    macro_record_key(ch);
    return ch;
}

// Key waits nest: a menu command or a timer run while the game waits may wait for keys itself.
static int inkey_depth = 0;
// Whether the wait in progress is the command reader's.
static bool8 inkey_command_wait = FALSE;

namespace {

// Enters one wait and leaves it again, also when the wait ends by an exception (a test's quit).
struct inkey_nesting {
    bool8 enclosing = inkey_command_wait;
    inkey_nesting() {
        // Only the outermost wait can be the command reader's.
        if (inkey_depth > 0) waiting_for_command = FALSE;
        inkey_command_wait = waiting_for_command;
        inkey_depth++;
    }
    ~inkey_nesting() {
        // Once an inner wait returns, the game waits for its command again.
        inkey_depth--;
        inkey_command_wait = enclosing;
        waiting_for_command = enclosing;
    }
};

} // namespace

char inkey() {
    inkey_nesting nesting;
    return inkey_wait();
}

void flush() {
    inkey_drop_request = TRUE;
}

void ring_error_bell() {
    Term_refresh();
    if (ring_bell) Term_xtra(TERM_XTRA_NOISE, 0);
    flush();
}

// The front end plays nothing while its own sound setting is off, so the request is always sent.
void play_sound(int n) {
    Term_xtra(TERM_XTRA_SOUND, n);
}
