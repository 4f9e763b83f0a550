// Whether one grid can see another.
#pragma once

// True when (y2, x2) can be seen from (y1, x1): only the grids between them are tested, so a wall
// at either end is still seen. Not symmetric: the walk starts from the first grid.
bool los(int y1, int x1, int y2, int x2);
