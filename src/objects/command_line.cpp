// The command line: a command named in full becomes the next command key; its help lists the names.
#include "objects/command_line.h"

#include <cstdio>
#include <cstring>

#include "foundation/command_reader.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/line_editor.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "interface/file_viewer.h"
#include "objects/cmdline_commands.h"
#include "objects/commands.h"

namespace {

// An entry ends its group when the next entry does not share its help text.
bool ends_group(int i) {
    // The count is tested first, so the last entry ends its group without a look past the used
    // part of the table. The help texts can be compared directly because add_cmdline_command()
    // keeps no entry without one.
    return i + 1 >= cmdline_count || std::strcmp(cmdline_commands[i].help, cmdline_commands[i + 1].help) != 0;
}

} // namespace

bool get_cmdline(const char* prompt, char* text, int len) {
    msg_print(nullptr);
    prt(prompt, 0, 0);
    // Completion is switched on for this one edit only and must be off again before any return, or
    // other prompts would complete command names too.
    askfor_completion_mode = TRUE;
    const bool answered = askfor_aux(text, len);
    askfor_completion_mode = FALSE;
    prt("", 0, 0);
    return answered;
}

// With entries a and b sharing one help and c having another, a and b are written side by side,
// then their help and a line end. The blank line comes just before c, so none trails the last
// group.
std::string cmdline_help_text() {
    std::string out;
    for (int i = 0; i < cmdline_count; i++) {
        if (i > 0 && ends_group(i - 1)) out += "\n";
        out += format_shared("[[[[[G%s]", cmdline_commands[i].name);
        if (ends_group(i)) out += format_shared("   %s\n", cmdline_commands[i].help);
    }
    return out;
}

void do_cmd_command_line() {
    // One byte more than the 30 passed as the length, for the terminator.
    char text[31] = "";
    if (!get_cmdline("Command: ", text, 30)) return;
    for (int i = 0; i < cmdline_count; i++) {
        // Only the exact full name matches, case included; with duplicate names the earliest entry
        // wins.
        if (std::strcmp(cmdline_commands[i].name, text) == 0) {
            command_new = s16(cmdline_commands[i].key);
            return;
        }
    }
    msg_printf("No such command: %s", text);
}

void do_cmd_command_line_help() {
    char name[1024];
    if (temp_file_name(name, sizeof name) < 0) return;
    FILE* f = text_file_open(name, "w");
    if (!f) {
        file_delete(name);
        return;
    }
    const std::string text = cmdline_help_text();
    std::fputs(text.c_str(), f);
    text_file_close(f);
    screen_overlaid = TRUE;
    screen_save();
    show_file(name, "Command line help", 0, 0);
    screen_load();
    screen_overlaid = FALSE;
    // Deleted only once the viewer has returned, since it reads the text from this file.
    file_delete(name);
}
