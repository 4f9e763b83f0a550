// Stand-in until destruction is built: the area stands.
#include "magic/earthquake.h"

void destroy_area(int, int, int, bool, bool) {}
