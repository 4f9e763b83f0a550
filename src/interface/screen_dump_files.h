// The screen dump writers: the main terminal's screen as an XHTML page or as help mark-up, in the user
// folder.
#pragma once

// Each writes the screen into name in the user folder, replacing a file of that name only once the new one
// is whole, and puts the path it wrote into path (when given); false when the file could not be written or
// the name holds '/', '\\' or "..". Map cells are written as their text glyphs (cmovie_encode_row).
bool screen_dump_xhtml(const char* name, char* path, int path_size);
bool screen_dump_helpfile(const char* name, char* path, int path_size);
