// The "maze" and "life" level generators.
#pragma once

#include "foundation/types.h"

#define MAZE_ROWS 35
#define MAZE_COLS 101
// Cell bytes: open sides, a border the maze may not enter, or unvisited.
#define MAZE_EAST 1
#define MAZE_NORTH 2
#define MAZE_WEST 4
#define MAZE_SOUTH 8
#define MAZE_BORDER 255

typedef byte maze_cells[MAZE_ROWS][MAZE_COLS];

// Carves from cell (i, j), arrived at going in dir (0 east, 1 north, 2 west, 3 south).
void maze_carve(maze_cells& cells, int i, int j, int dir);

