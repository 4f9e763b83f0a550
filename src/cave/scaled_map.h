// The whole level shrunk to a terminal: the full-map command and the overhead sub-window.
#pragma once

#include "foundation/types.h"

// The priority of what a glyph shows when grids share a cell of the shrunk map (20 when unlisted).
byte grid_map_priority(byte a, char c);
// Draws the level shrunk to the current terminal; the player's cell goes to (*cy, *cx), (0, 0) when
// the terminal is too small to draw anything.
void draw_scaled_map(int* cy, int* cx);
// Shows the shrunk map until a key is pressed.
void do_cmd_full_map();
