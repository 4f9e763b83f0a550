// Moving the player to a grid, trading places with whatever monster stands there.
#pragma once

// Refused while the continuum is held fixed; no inscription is read and no race is checked.
void swap_position(int ny, int nx);
