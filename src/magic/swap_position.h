// The player trading places with a monster: by teleport in a direction, or moving to a grid.
#pragma once

// Trades places with the monster in the direction (5: the current target); refused while the continuum
// is held fixed, on a grid without a monster and by a race that resists teleportation. A direction
// outside 0..9 is refused silently.
void teleport_swap(int dir);
// Refused while the continuum is held fixed; no inscription is read and no race is checked.
void swap_position(int ny, int nx);
