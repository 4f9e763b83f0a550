// Random lines of the module's text files.
#pragma once

// Stand-in until the text line readers are built: no file is read; out is emptied and -1 returned.
int get_rnd_line(const char* file, char* out);
// Stand-in as above: no race line is read.
struct monster_type;
int get_rnd_race_line(const char* file, const monster_type* m, char* out);
