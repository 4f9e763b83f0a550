// Line of sight between two grids.
#pragma once

// Whether (y2, x2) can be seen from (y1, x1).
bool los(int y1, int x1, int y2, int x2);
