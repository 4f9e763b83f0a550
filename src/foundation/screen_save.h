// Nested full-screen views: saving the main screen under them and putting it back.
#pragma once

#include "foundation/types.h"

// Nested screen_save calls still open; only the outermost one copies the screen.
extern int screen_save_depth;
// Nonzero while a full-screen view covers the map: screen saves and lettered menus count it up.
extern byte full_screen_active;

void screen_save();
// Undoes one screen_save; the outermost restores the saved screen. A load without a save changes nothing.
void screen_load();

// Set while a list or menu that saved the screen draws over the map.
extern byte screen_overlaid;
