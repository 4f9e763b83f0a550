// The keymap table and the direction a key stands for.
#include "foundation/keymaps.h"

#include "foundation/memory.h"
#include "gamedata/options.h"

// Holds an action text for each key of each keyset and reads a direction out of it. The option
// picks the keyset at every look-up, so switching it takes effect at once.
char* keymap_table[KEYMAP_SETS][KEYMAP_KEYS];

int keymap_current_set() {
    return rogue_like_commands ? KEYSET_ROGUE : KEYSET_STANDARD;
}

int keymap_set_action(int keyset, byte key, const char* action) {
    if (keyset < 0 || keyset >= KEYMAP_SETS) return -1;
    char*& slot = keymap_table[keyset][key];
    string_release(slot);
    slot = action ? string_dup(action) : nullptr;
    return 0;
}

int get_keymap_dir(char key) {
    int d = 0;
    if (key >= '0' && key <= '9') {
        d = key - '0';
    } else if (const char* act = keymap_table[keymap_current_set()][byte(key)]) {
        // A later digit overwrites an earlier one: the action ".4" gives 4, and one without digits
        // leaves 0.
        for (const char* s = act; *s; s++) {
            if (*s >= '0' && *s <= '9') d = *s - '0';
        }
    }
    return d == 5 ? 0 : d;
}

void keymap_table_clear() {
    for (auto& set : keymap_table) {
        for (char*& action : set) {
            string_release(action);
            action = nullptr;
        }
    }
}
