// Text on the main screen at a row and column (row first), and word-wrapped text output to the screen or a
// file.
#pragma once

#include <cstdio>

#include "foundation/types.h"

void move_cursor(int row, int col);
// Writes the text at (row, col) in the colour (white while use_color is off); nothing is erased.
void c_put_str(byte colour, const char* text, int row, int col);
void put_str_white(const char* text, int row, int col);
// Erases the row from the column to its end, then writes the text there (colour rule as c_put_str).
void c_prt(byte colour, const char* text, int row, int col);
void prt(const char* text, int row, int col);
// Erases every row from that row to the bottom.
void clear_from(int row);

typedef void (*text_out_hook_fn)(byte colour, const char* text);

// Where text_out writes, and how: the hook (the screen hook at start), the wrap column (0 none), the
// indent of continued lines, and the file of the file hook. They stay as the last caller left them.
extern text_out_hook_fn text_out_hook;
extern int text_out_wrap;
extern int text_out_indent;
extern FILE* text_out_file;
// The file hook's column on its current line; kept across calls, so a caller starting a new file
// that does not follow a line end sets it to 0.
extern int text_out_file_column;

void text_out(const char* text);
void text_out_c(byte colour, const char* text);

// Writes at the cursor, carrying a word that would cross the wrap column to the next row.
void text_out_screen_hook(byte colour, const char* text);
// Writes to text_out_file, breaking lines at spaces before the wrap column (75 when none is set).
void text_out_file_hook(byte colour, const char* text);
