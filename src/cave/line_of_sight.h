// Whether one grid can see another.
#pragma once

// Stand-in until sight is built: every grid sees every other.
bool los(int y1, int x1, int y2, int x2);
