// Remembering and drawing grids of the map.
#include "cave/map_draw.h"

// No map panel is drawn yet: there is nothing to remember for or redraw.
void remember_grid(int, int) {}
void redraw_grid(int, int) {}
void redraw_map() {}
