// The windows' fonts: loading one by its file name, giving it up, sharing a file between windows, the
// tile size a perfect display takes, and the font chooser.
#pragma once

#include "foundation/types.h"

class font_face;
struct window_record;

// The font window w draws with; NULL while it has none.
const font_face* term_font(int w);
// Gives up the window's font, then with a path loads the font of that file: 0 on success, 1 when there
// is no path or the file is not a loadable ".FON" font (the window then has no font). The size comes
// from the name ("8X13.FON": 8 x 13) or, when the name gives none, from the font itself.
int set_term_font(window_record* window, const char* path);
// The tile size of a perfect display for the window's font: 4 x 8 for fonts at most 5 x 9, else 8 x 16.
void term_font_perfect_tiles(window_record* window);
// The cell size for the graphics mode in effect: at least the sheet's tile and the font, so both show
// whole; in text mode the font's size (a perfect display's steps when it is set).
void term_font_graphics_tiles(window_record* window);
// Lets the player choose a font file of the font folder for the window (the backend's chooser; a
// cancel changes nothing), falling back to "8X13.FON"; then the tile size and the window's size follow.
void choose_term_font(window_record* window);
// Loads each window's wanted font (falling back to "8X13.FON" with 8 x 13 tiles) and fits the
// window's size to it.
void term_fonts_load_all();
