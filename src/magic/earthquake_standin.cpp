// Stand-in until earthquakes are built: nothing moves.
#include "magic/earthquake.h"

void earthquake(int, int, int) {}
void destroy_area(int, int, int, bool, bool) {}
