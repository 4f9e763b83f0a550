// Stand-in until the projection engine is built: nothing is affected.
#include "magic/project.h"

bool project(int, int, int, int, int, int, int) { return false; }
