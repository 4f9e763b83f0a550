// The options dump and the prompt that reads a preference file back.
#include "interface/option_dump.h"

#include <cstdio>
#include <string>

#include "foundation/format.h"
#include "foundation/line_editor.h"
#include "foundation/messages.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/options.h"
#include "gamedata/pref_file.h"
#include "interface/pref_dump.h"
#include "interface/savefile_names.h"
#include "interface/window_flags.h"
#include "platform/term_windows.h"

namespace {

void dump_option_lines(std::string& out) {
    for (const option_type* op = option_info; op->value; op++) {
        if (!op->name || op->page == 6) continue;
        out += format_shared("# Option '%s'\n", op->description);
        out += format_shared("%s:%s\n\n", *op->value ? "Y" : "X", op->name);
    }
}

void dump_window_lines(std::string& out) {
    for (int i = 1; i < WINDOW_FLAG_WINDOWS; i++) {
        if (!term_windows[i]) continue;
        for (int bit = 0; bit < WINDOW_FLAG_BITS; bit++) {
            if (!window_flag_desc[bit]) continue;
            out += format_shared("# Window '%s', Flag '%s'\n", window_titles[i], window_flag_desc[bit]);
            out += format_shared("W:%d:%d:%d\n\n", i, bit, (window_flag[i] >> bit) & 1 ? 1 : 0);
        }
    }
}

} // namespace

int dump_options_to_file(const char* file) {
    std::string text = "\n\n# Automatic option dump\n\n";
    dump_option_lines(text);
    dump_window_lines(text);
    return pref_dump_append(file, text);
}

void load_pref_file_prompt(int row) {
    prt("Command: Load a user pref file", row, 0);
    prt("File: ", row + 2, 0);
    char name[81];
    format_into(name, sizeof name, "%s.prf", savefile_base);
    if (!askfor_aux(name, 80)) return;
    if (process_pref_file(name))
        msg_printf("Failed to load '%s'!", name);
    else
        msg_printf("Loaded '%s'.", name);
}
