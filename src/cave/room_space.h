// Reserving room space on the level's block map. Stand-in until the classic generator is built: there
// is no block map yet, so no room is ever given.
#pragma once

// Reserves blocks for a room of width x height around block (block_y, block_x) and gives its centre in
// *x, *y. FALSE (nothing changed) when there is no room.
bool alloc_room_space(int width, int height, bool crowded, int block_y, int block_x, int* x, int* y);
