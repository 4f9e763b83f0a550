// The knowledge menu and the temporary file each of its lists is shown from.
#include "foundation/files.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/options.h"
#include "interface/commands.h"
#include "interface/file_viewer.h"
#include "interface/knowledge_lists.h"
#include "interface/notes.h"
#include "player/corruptions.h"
#include "player/fates.h"

// The file is deleted however the viewer was left, Escape included.
void knowledge_show(const char* title, void (*write)(FILE* f)) {
    char path[1024];
    // A nonzero result means no temporary name could be had, and leaving here is right because
    // nothing has been created yet.
    if (temp_file_name(path, sizeof path)) return;
    FILE* f = text_file_open(path, "w");
    if (!f) {
        // Once a name has been handed out, each later way out of the function deletes that path,
        // this failed open included.
        file_delete(path);
        return;
    }
    write(f);
    // The viewer is given the path and not the stream, so the file has to be closed first; text
    // still held in the stream's buffer would otherwise be missing from the view.
    text_file_close(f);
    show_file(path, title, 0, 0);
    file_delete(path);
}

namespace {

// One entry serves both halves of the menu: the drawing code uses row and line, the key handler
// uses key, title and write.
struct knowledge_entry {
    char key;
    int row;
    const char* line;
    const char* title;
    void (*write)(FILE* f);
};

// Rows 4 to 14 are taken here, row 15 belongs to the notes line and row 17 to the prompt, so a
// further entry needs those moved. Keys must be unique, since the first match wins, and B is
// handled outside the table. The corruptions entry is a lambda without captures because its writer
// takes a second argument that the plain function pointer has no room for.
const knowledge_entry knowledge_entries[] = {
    {.key = '1',
     .row = 4,
     .line = "(1) Display known artifacts",
     .title = "Artifacts Seen",
     .write = knowledge_artifacts},
    {.key = '2',
     .row = 5,
     .line = "(2) Display known uniques",
     .title = "Known Uniques",
     .write = knowledge_uniques},
    {.key = '3',
     .row = 6,
     .line = "(3) Display known objects",
     .title = "Known Objects",
     .write = knowledge_objects},
    {.key = '4',
     .row = 7,
     .line = "(4) Display kill count",
     .title = "Kill Count",
     .write = knowledge_kill_count},
    {.key = '5',
     .row = 8,
     .line = "(5) Display recall depths",
     .title = "Recall Depths",
     .write = knowledge_recall_depths},
    {.key = '6',
     .row = 9,
     .line = "(6) Display corruptions",
     .title = "Corruptions",
     .write = [](FILE* f) { dump_corruptions(f, true); }},
    {.key = '7',
     .row = 10,
     .line = "(7) Display current pets",
     .title = "Current Pets",
     .write = knowledge_pets},
    {.key = '8',
     .row = 11,
     .line = "(8) Display current quests",
     .title = "Quest status",
     .write = knowledge_quests},
    {.key = '9', .row = 12, .line = "(9) Display current fates", .title = "Fate status", .write = dump_fates},
    {.key = '0',
     .row = 13,
     .line = "(0) Display known traps",
     .title = "Traps known",
     .write = knowledge_traps},
    {.key = 'A',
     .row = 14,
     .line = "(A) Display known dungeon towns",
     .title = "Dungeon Towns",
     .write = knowledge_dungeon_towns},
};

void knowledge_menu_draw() {
    Term_clear();
    prt("Display current knowledge", 2, 0);
    for (const knowledge_entry& e : knowledge_entries)
        prt(e.line, e.row, 5);
    if (take_notes) prt("(B) Display notes", 15, 5);
    prt("Command: ", 17, 0);
}

// True when a list was shown.
bool knowledge_menu_key(char k) {
    // The table is compared exactly, and only this letter is folded to upper case; another letter
    // entry would need the same treatment to work in lower case.
    if (k == 'a') k = 'A';
    for (const knowledge_entry& e : knowledge_entries) {
        if (e.key != k) continue;
        knowledge_show(e.title, e.write);
        return true;
    }
    // This tests the same option as the drawing code, so the key works just when its line is on
    // the screen and otherwise rings the bell.
    if ((k == 'B' || k == 'b') && take_notes) {
        show_notes_file();
        return true;
    }
    ring_error_bell();
    return false;
}

} // namespace

// Redraws the whole menu before each key, because a list or the notes may have covered it. Escape
// is the only way out of the loop, so the saved screen is restored exactly once.
void do_cmd_knowledge() {
    screen_save();
    for (;;) {
        knowledge_menu_draw();
        char k = inkey();
        if (k == KEY_ESCAPE) break;
        if (knowledge_menu_key(k)) msg_print(nullptr);
    }
    screen_load();
}
