// The player's overworld position as the builders use it: the start a map file gives is stored as it
// stands, and brought inside the map here, where it is first used.
#pragma once

// Moves `wilderness_x`/`wilderness_y` to the nearest cell of the overworld map when they lie outside
// it, with a message naming the position and the map's size. TRUE when the position was already
// inside; FALSE when it was moved (or when there is no map yet, which leaves it alone).
bool wild_position_bring_inside();
