// The projection pass over monsters of one blast grid.
#pragma once

// Applies the projection to the monster part of grid (y, x) at ring r; true when the player noticed it.
bool project_monster(int who, int r, int y, int x, int dam, int typ);
