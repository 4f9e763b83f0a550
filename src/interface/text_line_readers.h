// Lines picked from the module's text files: a random line of a counted file, a numbered line, and a
// random line of a monster race's section; and the empty signal hooks used around saving.
#pragma once

#include <cstddef>

struct monster_type;

// The out buffers: at least 81 bytes (counted and numbered files keep 80 characters a line), 91 for race
// lines; TEXT_LINE_SIZE is always enough.
#define TEXT_LINE_SIZE 1024

// 0 with the entry in out, -1 on failure with out empty.
int get_rnd_line(const char* file, char* out);
// Entry n (-1: the first line) of the file in the directory; NULL when the file or the line is missing.
char* get_line(const char* file, const char* directory, char* out, int n);
// 0 with the race's text in out (its afraid block for a frightened monster), -1 on failure with out empty.
int get_rnd_race_line(const char* file, const monster_type* m, char* out);

void stop_signals_ignore();
void stop_signals_restore();
void signals_setup();
