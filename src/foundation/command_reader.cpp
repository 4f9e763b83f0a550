// Reading the next command: counts, the "\" and "^" prefixes, keymap expansion and guarded commands.
#include "foundation/command_reader.h"

#include <cstring>

#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/keymaps.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/quarks.h"
#include "foundation/screen_text.h"
#include "gamedata/options.h"
#include "player/player_type.h"

s16 command_key = 0;
s16 command_count = 0;
s16 command_dir = 0;
s16 command_new = 0;

#define COMMAND_COUNT_DIGITS_BELOW 1000
#define COMMAND_COUNT_MAX 9999
#define COMMAND_COUNT_DEFAULT 99
#define COMMAND_BUF 256

// Keymap text that must not be expanded again: inkey delivers it as it stands.
static const char no_keymap[] = "";

static void show_count() {
    char text[32];
    format_into(text, sizeof(text), "Count: %d", int(command_count));
    prt(text, 0, 0);
}

// The count entry after "0". Leaves the key that ended it (or the command asked for) in *key;
// false when that question was escaped and the reader must start again.
static bool read_command_count(char* key) {
    s16 old = command_count;
    command_count = 0;
    prt("Count: ", 0, 0);
    for (;;) {
        char k = inkey();
        if (k == 127 || k == 8) {
            command_count = s16(command_count / 10);
        } else if (k >= '0' && k <= '9') {
            if (command_count >= COMMAND_COUNT_DIGITS_BELOW) {
                ring_error_bell();
                command_count = COMMAND_COUNT_MAX;
            } else {
                command_count = s16(command_count * 10 + (k - '0'));
            }
        } else {
            *key = k;
            break;
        }
        show_count();
    }
    if (command_count == 0) {
        command_count = COMMAND_COUNT_DEFAULT;
        show_count();
    }
    if (old) {
        command_count = old;
        show_count();
    }
    if (*key == ' ' || *key == '\n' || *key == '\r') {
        if (!prompt_for_key("Command: ", key)) {
            command_count = 0;
            return false;
        }
    }
    return true;
}

// The next key of the command loop: a key set aside as the next command, else one from inkey.
static char read_command_key() {
    if (command_new) {
        msg_print(nullptr);
        char key = char(command_new);
        command_new = 0;
        if (!keymap_buffer) keymap_buffer = no_keymap;
        return key;
    }
    message_shown = FALSE;
    waiting_for_command = TRUE;
    return inkey();
}

void inscription_confirm(const char* inscription) {
    for (const char* s = inscription ? std::strchr(inscription, '^') : nullptr; s;
         s = std::strchr(s + 1, '^')) {
        if (s[1] && (s[1] == char(command_key) || s[1] == '*')) {
            if (!get_check("Are you sure? ")) command_key = ' ';
        }
    }
}

// Every worn item's inscription may guard the command.
static void confirm_guarded_command() {
    if (!player) return;
    for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; slot++) {
        const object_type* o = &player->inventory_real[slot];
        if (o->k_idx && o->note) inscription_confirm(quark_str(o->note));
    }
}

void read_command() {
    static char command_buf[COMMAND_BUF];
    int keyset = keymap_current_set();
    command_key = command_count = command_dir = 0;

    // A 16-bit command code set aside by the command line or a menu is the command itself: cut to a
    // byte it would run whatever command that byte's key has.
    if (u16(command_new) > 0xFF) {
        command_key = command_new;
        command_new = 0;
        msg_print(nullptr);
        prt("", 0, 0);
        return;
    }
    char key = 0;
    for (;;) {
        key = read_command_key();
        prt("", 0, 0);
        if (key == '0' && !read_command_count(&key)) continue;
        if (key == '\\') {
            prompt_for_key("Command: ", &key);
            if (!keymap_buffer) keymap_buffer = no_keymap;
        }
        if (key == '^') key = prompt_for_key("Control: ", &key) ? char(key & 31) : 0;

        const char* action = keymap_table[keyset][byte(key)];
        if (action && !keymap_buffer) {
            std::strncpy(command_buf, action, COMMAND_BUF - 1);
            command_buf[COMMAND_BUF - 1] = '\0';
            keymap_buffer = command_buf;
            continue;
        }
        if (key) break;
    }

    command_key = byte(key);
    if (always_repeat && command_count <= 0 && std::strchr("TBDoc+", key))
        command_count = COMMAND_COUNT_DEFAULT;
    confirm_guarded_command();
    prt("", 0, 0);
}
