// Earthquakes, destruction and the wipe of the level around a grid.
#pragma once

// Clears the area to bare floor, with its monsters (companions spared) and objects; not on special
// levels ("Not on special levels!") nor inside a quest.
void wipe(int y1, int x1, int r);
// Turns the area into random rock around the centre and the player; the third argument has no effect.
// bypass lets it work inside a quest.
void destroy_area(int y1, int x1, int r, bool unused, bool bypass);
// Shakes the area (radius at most 12): 15 grids in 100 quake, crushing or shoving whoever stands there.
void earthquake(int cy, int cx, int r);
