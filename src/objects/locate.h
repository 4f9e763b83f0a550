// Scrolling the map panel sector by sector to look at the rest of the level.
#pragma once

#include <string>

// The locate prompt for a panel starting at (row, col) when the command began at (row0, col0), on a
// terminal of that many rows and columns.
std::string locate_prompt(int row, int col, int row0, int col0, int rows, int cols);
