// The start-up note on row 23.
#include "gamedata/init_note.h"

#include "foundation/term.h"

namespace {
const byte note_attr = 1; // white
}

void show_init_note(const char* text) {
    Term_erase_run(0, 23, 255);
    Term_putstr(20, 23, -1, note_attr, text);
    Term_refresh();
}
