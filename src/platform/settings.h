// The front end's settings file: the global section of display settings, then one section per window.
#pragma once

#include <string>

#include "foundation/types.h"

#define SETTINGS_GLOBAL_SECTION "Ostvale"
#define SETTINGS_DEFAULT_FONT "8X13.FON"
// Cell sizes in pixels are held to these bounds wherever they come from (file, font name, menu), so no
// size computation divides by zero and no canvas grows without bound.
#define SETTINGS_TILE_MIN 1
#define SETTINGS_TILE_MAX 64

struct window_record;

// Full path of the settings file; empty when there is none to read or write.
extern std::string ini_file;
// Whether the backend in use manages every key (the window does). The terminal and the scripted front
// end manage only the display keys the game itself changes; the keys of fonts, tiles, positions, the
// graphics mode and the main window's size are then written back as the file had them, so playing in a
// terminal or a scripted run never changes a setting of the window front end.
extern bool settings_manage_all;

// Reads the global section and the sections "Term-0" to "Term-7" over the built-in values, each value
// held to its bounds. Without a file nothing changes; a file that is no settings file (a device, a
// pipe, a huge file) is reported and not read.
void load_settings();
// Writes the global section, then the section of each window that was created. False when the file
// could not be replaced (the old one is then untouched) or is no settings file.
bool save_settings();
// Holds a cell size to SETTINGS_TILE_MIN..SETTINGS_TILE_MAX.
u32 settings_hold_tile(s64 size);
// The base name of a font path, in upper case, with the width and height its name gives (0 when absent).
std::string parse_font_name(const char* name, u32* width, u32* height);
