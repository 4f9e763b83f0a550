// Moving the player to a grid, trading places with whatever monster stands there.
#pragma once

// Stand-in until the move is built: the player stays.
void swap_position(int ny, int nx);
