// Writing the macros and the current keyset's keymaps as "A:"/"P:" and "A:"/"C:" preference lines.
#include "interface/macro_dumps.h"

#include <string>

#include "foundation/format.h"
#include "foundation/key_escapes.h"
#include "foundation/keymaps.h"
#include "foundation/macros.h"
#include "interface/macro_keys.h"
#include "interface/pref_dump.h"

namespace {

std::string escaped_keys(const char* keys) {
    char buf[MACRO_ESCAPED_SIZE];
    keys_to_escaped_text(buf, sizeof buf, keys);
    return buf;
}

} // namespace

int dump_macros_to_file(const char* file) {
    std::string text = "\n\n# Automatic macro dump\n\n";
    for (int i = 0; i < macro_table.count; i++) {
        text += format_shared("# Macro '%d'\n\n", i);
        text += "A:" + escaped_keys(macro_table.actions[i]) + "\n";
        text += "P:" + escaped_keys(macro_table.triggers[i]) + "\n\n\n";
    }
    text += "\n\n\n\n";
    return pref_dump_append(file, text);
}

int dump_keymaps_to_file(const char* file) {
    int mode = keymap_current_set();
    std::string text = "\n\n# Automatic keymap dump\n\n";
    // The key is a byte from 0 to 255, never a char that could index before the table.
    for (int k = 0; k < KEYMAP_KEYS; k++) {
        const char* action = keymap_table[mode][k];
        if (!action) continue;
        const char key[2] = {char(k), '\0'};
        text += "A:" + escaped_keys(action) + "\n";
        text += format_shared("C:%d:", mode) + escaped_keys(key) + "\n";
    }
    text += "\n\n\n";
    return pref_dump_append(file, text);
}
