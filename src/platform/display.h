// The front end's display settings that the engine and the settings file share: big tiles, zoom,
// the graphics mode, sound and gamma asked for.
#pragma once

#include "foundation/types.h"

// The big-tile mode asked for by the settings and the menu, and the one in effect (each map grid then
// takes two screen columns); the terminal's resize copies the request into the mode in effect.
extern bool8 bigtile_requested;
extern bool8 use_bigtile;
// While zooming every map grid takes zoom_factor x zoom_factor cells; the factor is 2 with zoom on, 1 off.
extern bool8 use_zoom;
extern s16 zoom_factor;
// The graphics mode asked for: 0 text, 1 tiles of 8 x 8, 2 of 16 x 16 with a mask, 3 of 32 x 32 with one.
extern byte graphics_requested;
// Sound effects asked for.
extern bool8 sound_requested;
// Gamma correction of the colours (256 is 1.0); 0 for none.
extern u16 gamma_value;
