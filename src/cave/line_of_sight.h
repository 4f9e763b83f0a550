// Whether one grid can see another. Stand-in until sight and view are built: a grid sees only itself and
// its neighbours, which no wall can stand between.
#pragma once

bool los(int y1, int x1, int y2, int x2);
