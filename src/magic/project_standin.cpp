// Stand-in until projection is built: a projection reaches nothing.
#include "magic/project.h"

bool project(int, int, int, int, int, int, int) {
    return false;
}
