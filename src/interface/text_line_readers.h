// Random lines of the module's text files.
#pragma once

// Stand-in until the text line readers are built: no file is read; out is emptied and -1 returned.
int get_rnd_line(const char* file, char* out);
