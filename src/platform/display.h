// The front end's display settings that the engine reads: big tiles and zoom.
#pragma once

#include "foundation/types.h"

// The big-tile mode asked for by the settings and the menu, and the one in effect (each map grid then
// takes two screen columns); the terminal's resize copies the request into the mode in effect.
extern bool8 bigtile_requested;
extern bool8 use_bigtile;
// While zooming every map grid takes zoom_factor x zoom_factor cells; the factor is 2 with zoom on, 1 off.
extern bool8 use_zoom;
extern s16 zoom_factor;
