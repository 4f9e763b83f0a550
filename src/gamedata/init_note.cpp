// The start-up note on row 23.
#include "gamedata/init_note.h"

#include "foundation/colors.h"
#include "foundation/term.h"

void show_init_note(const char* text) {
    Term_erase_run(0, 23, 255);
    Term_putstr(20, 23, -1, TERM_WHITE, text);
    Term_refresh();
}
