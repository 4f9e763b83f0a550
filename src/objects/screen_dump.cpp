// The screen dump command.
#include "objects/screen_dump.h"

#include <cstring>

#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "interface/character_dump.h"
#include "interface/screen_dump_files.h"
#include "interface/subwindows.h"

// Asks for a file name over the current screen and writes that screen out, by default as a web
// page or, if a wizard agrees, as a help file. The snapshot is restored on both paths, so a
// cancelled prompt also leaves the display as it was.
void do_cmd_html_dump() {
    // The copy is put back before the file is written, so the prompt is not part of the dump.
    term_screen_type* shown = Term_snapshot();
    bool help_file = wizard && get_check("WIZARD MODE: Do an help file dump?");
    char name[80];
    std::strcpy(name, help_file ? "dummy.txt" : "dummy.htm");
    char prompt[160];
    if (help_file)
        std::strcpy(prompt, "File: ");
    else
        dump_file_prompt("File", prompt, sizeof(prompt));
    // An empty name counts as a cancel. The length limit is one below the buffer size, keeping
    // room for the terminator.
    bool answered = get_string(prompt, name, sizeof(name) - 1) && name[0];
    Term_restore(shown, 1);
    if (!answered) {
        Term_refresh();
        return;
    }
    char path[1024];
    bool saved = help_file ? screen_dump_helpfile(name, path, sizeof(path))
                           : screen_dump_xhtml(name, path, sizeof(path));
    prt("", 0, 0);
    if (saved)
        msg_printf("Dump saved to %s.", path);
    else
        msg_printf("The dump could not be written to %s.", path);
    Term_refresh();
    refresh_message_window();
}
