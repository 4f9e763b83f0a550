// The screen-save depth and the full-screen counter.
#include "foundation/screen_save.h"

#include "foundation/messages.h"
#include "foundation/term.h"

byte screen_overlaid = 0;
int screen_save_depth = 0;
byte full_screen_active = 0;

void screen_save() {
    msg_print(nullptr);
    if (screen_save_depth == 0) Term_save();
    screen_save_depth++;
    full_screen_active++;
}

// A load with no save open would leave the depth below zero: later saves would then be skipped and
// a stale screen restored, so it is refused.
void screen_load() {
    msg_print(nullptr);
    if (screen_save_depth <= 0) return;
    screen_save_depth--;
    if (screen_save_depth == 0) Term_load();
    if (full_screen_active > 0) full_screen_active--;
}
