// Drawing a terminal window's cells on its canvas: the geometry of cells, borders, big tiles and zoom,
// text in the window's font, the cursor box, and picture tiles through their masks.
#pragma once

#include "foundation/types.h"
#include "platform/pixel_canvas.h"

struct window_record;
class font_face;

// The pixels of the cell run of n cells from (x, y).
pixel_rect paint_cells(const window_record& w, int x, int y, int n, int rows = 1);
// The whole cell area black.
void paint_clear(pixel_canvas* c, const window_record& w);
void paint_wipe(pixel_canvas* c, const window_record& w, int x, int y, int n);
// Text on black in colour win_colour[attr]; each character sits in its cell at half the difference
// between the tile and the font size (the same pixels whether the run is drawn at once or not).
void paint_text(pixel_canvas* c, const window_record& w, const font_face* font, int x, int y, int n,
                byte attr, const char* text);
// The cursor box over cols x rows cells, in win_colour[TERM_YELLOW].
void paint_cursor(pixel_canvas* c, const window_record& w, int x, int y, int cols, int rows);
// A picture run with the graphics mode in effect; without one the run is wiped.
void paint_pict(pixel_canvas* c, const window_record& w, int x, int y, int n, const byte* attrs,
                const char* chars, const byte* terrain_attrs, const char* terrain_chars,
                const byte* overlay_attrs, const char* overlay_chars);
