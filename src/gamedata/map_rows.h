// Map rows and overworld lines of the map-file interpreter.
#pragma once

// A D line's row from column xstart: fills grids (unless measuring) and advances the y cursor.
// 1 when the row lies outside the grid array.
int map_row(const char* row, int* y, int* x, int xstart, int xmax);

// A W line (the text after "W:"): overworld rows, cursor moves, the overworld start and entrances.
int map_line_overworld(char* fields, int* y);
