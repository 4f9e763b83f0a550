// Lines read from the module's text files.
#pragma once

// A random line of a text file of the file folder whose first line counts its lines; 0 when one was
// written into out (at most 80 characters), -1 otherwise.
int get_rnd_line(const char* file, char* out);
