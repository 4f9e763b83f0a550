// Line of sight between two grids.
#include "cave/line_of_sight.h"

// Stand-in until the view is built: every grid counts as in sight. Its one caller (dropping objects)
// only looks three grids away and only at floor grids.
bool los(int, int, int, int) {
    return true;
}
