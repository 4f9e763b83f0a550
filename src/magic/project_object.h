// The projection pass over objects of one blast grid.
#pragma once

// Applies the projection to the object part of grid (y, x) at ring r; true when the player noticed it.
bool project_object(int who, int r, int y, int x, int dam, int typ);
