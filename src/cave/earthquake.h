// Earthquakes that reshape the level around a grid.
#pragma once

void earthquake(int cy, int cx, int r);
