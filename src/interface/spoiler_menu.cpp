// The spoiler menu: one key per spoiler file.
#include "foundation/colors.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "interface/spoilers.h"

namespace {

// Shows a menu of spoiler files and writes the one whose key is pressed, until Escape ends the
// loop. Drawing, key lookup and the call all read the same table, so a new spoiler needs one new
// row there and nothing else but screen room.
struct spoiler_choice {
    char key;
    const char* line;
    const char* file;
    void (*write)(const char* name);
};

const spoiler_choice spoiler_choices[] = {
    {.key = '1',
     .line = "(1) Brief Object Info  (obj-desc.spo)",
     .file = "obj-desc.spo",
     .write = spoil_obj_desc},
    {.key = '2',
     .line = "(2) Full Artifact Info (artifact.spo)",
     .file = "artifact.spo",
     .write = spoil_artifact},
    {.key = '3',
     .line = "(3) Brief Monster Info (mon-desc.spo)",
     .file = "mon-desc.spo",
     .write = spoil_mon_desc},
    {.key = '4',
     .line = "(4) Full Monster Info  (mon-info.spo)",
     .file = "mon-info.spo",
     .write = spoil_mon_info},
    {.key = '5',
     .line = "(5) Full Essences Info (ess-info.spo)",
     .file = "ess-info.spo",
     .write = spoil_essences},
    {.key = '6', .line = "(6) Spell Info         (spell.spo)", .file = "spell.spo", .write = spoil_spells},
};

void show_menu() {
    Term_clear();
    prt("Create a spoiler file.", 2, 0);
    // Entries fill the rows from 5 on and the prompt stands on row 12, so seven entries fit and an
    // eighth would land on the prompt.
    int row = 5;
    for (const spoiler_choice& c : spoiler_choices)
        prt(c.line, row++, 5);
    prt("Command: ", 12, 0);
}

} // namespace

void do_cmd_spoilers() {
    // Raised here and lowered after screen_load; Escape only breaks the loop, so both steps are
    // undone on the way out.
    full_screen_active++;
    screen_save();
    for (;;) {
        show_menu();
        char key = inkey();
        if (key == KEY_ESCAPE) break;
        const spoiler_choice* chosen = nullptr;
        for (const spoiler_choice& c : spoiler_choices)
            if (c.key == key) chosen = &c;
        if (chosen)
            chosen->write(chosen->file);
        else
            ring_error_bell();
        msg_print(nullptr);
    }
    screen_load();
    full_screen_active--;
}
