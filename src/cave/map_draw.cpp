// Remembering and drawing grids of the map.
#include "cave/map_draw.h"

// No map panel is drawn yet: there is nothing to remember for or redraw (the whole panel is drawn by the
// stand-in in map_panel_standin.cpp).
void remember_grid(int, int) {}
