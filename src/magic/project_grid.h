// The projection pass over grids of one blast grid.
#pragma once

// Applies the projection to the grid part of grid (y, x) at ring r; true when the player noticed it.
bool project_grid(int who, int r, int y, int x, int dam, int typ);
