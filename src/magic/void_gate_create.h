// Opening a pair of linked void gates.
#pragma once

// Opens a void gate under the player leading to a grid the player picks within dist (or, when y and x
// are both given, to that grid), and one there leading back; a failed exit lands within 10 of the player.
void create_between_gate(int dist, int y, int x);
