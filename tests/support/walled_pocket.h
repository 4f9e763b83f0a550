// A pocket of the level for whole-game scenes: walls on the rectangle's rim, lit floor inside, nobody
// in it.
#pragma once

void walled_pocket(int y0, int x0, int y1, int x1);
