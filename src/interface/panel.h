// The map panel: the part of the level the main screen shows.
#pragma once

#include "foundation/types.h"
#include "interface/map_panel.h"

// Keeps the player on the panel, scrolling or centring when needed.
void verify_panel();
// Resize hooks of the main terminal and of the sub-terminals.
int resize_main_term();
int resize_sub_term();

// Where the map panel starts on the main screen.
#define ROW_MAP 1
#define COL_MAP 13
