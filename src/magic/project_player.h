// The projection pass over the player on one blast grid.
#pragma once

// Applies the projection to the player on grid (y, x) at ring r; rad is the projection's radius (0 for
// a bolt). True when the player noticed it.
bool project_player(int who, int r, int y, int x, int dam, int typ, int rad);
