// The window front end's folders under the data folder's "xtra" (fonts, tile bitmaps, sounds, help)
// and the look-up of the files in them, whose names are written in upper case.
#pragma once

#include <string>

extern std::string font_dir, graf_dir, sound_dir, help_dir;

// Sets the four folders from the data folder's xtra folder.
void xtra_paths_init();
// The path of `name` in `dir`: the exact name when it is there, else the first entry whose name
// matches it without regard to case (in byte order); empty when there is none.
std::string xtra_find_file(const std::string& dir, const char* name);
