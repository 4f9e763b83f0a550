// The options dump and the prompt that reads a preference file back.
#include "interface/option_dump.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "foundation/durable_file.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/line_editor.h"
#include "foundation/messages.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/file_paths.h"
#include "gamedata/options.h"
#include "gamedata/pref_file.h"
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

// What the file holds now: "" when it does not exist; false when it exists but cannot be read whole.
bool read_existing(const char* path, std::string* out) {
    struct stat st;
    if (stat(path, &st) != 0) return true;
    if (!S_ISREG(st.st_mode)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    *out = text.str();
    return true;
}

} // namespace

// The dump is appended by writing the old text and the new one as a whole replacement, so a failed
// write leaves the file as it was and is reported.
int dump_options_to_file(const char* file) {
    char path[1024];
    if (path_build(path, sizeof path, OSTVALE_DIR_USER, file)) return -1;
    std::string text;
    if (!read_existing(path, &text)) return -1;
    text += "\n\n# Automatic option dump\n\n";
    dump_option_lines(text);
    dump_window_lines(text);
    return durable_write_file(path, text.data(), text.size(), 0644) ? -1 : 0;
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
