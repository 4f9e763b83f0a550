// The file viewer: a text file on the whole terminal with scrolling, searching, highlighting and links
// between help files.
#pragma once

// Shows the file. With a caption the name is opened as given (and the caption heads the screen);
// without one, or when that fails, it is looked for in the help, info and file folders. line: the first
// line shown (from 0), or -a for the line after anchor a. mode goes to nested viewers unchanged.
// False when the player left with ESC (here or in a viewer opened from here by a link or "Goto File"),
// true otherwise, and true when no file opened ("Cannot open '%s'.").
bool show_file(const char* name, const char* what, int line, int mode);

// The help command: the help index in the viewer, the screen put back afterwards.
void do_cmd_help();
