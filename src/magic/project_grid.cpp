// The projection pass over grids. Not written yet: the pass changes nothing and notices nothing.
#include "magic/project_grid.h"

bool project_grid(int, int, int, int, int, int) {
    return false;
}
