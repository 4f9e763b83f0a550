// Stand-in until sight lines exist: every grid is in sight of every other.
#include "cave/view.h"

bool los(int, int, int, int) { return true; }
