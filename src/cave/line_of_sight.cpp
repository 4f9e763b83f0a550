// Line of sight (stand-in: see the header).
#include "cave/line_of_sight.h"

#include <cstdlib>

bool los(int y1, int x1, int y2, int x2) {
    return std::abs(y1 - y2) <= 1 && std::abs(x1 - x2) <= 1;
}
