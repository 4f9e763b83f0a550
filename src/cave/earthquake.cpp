// Earthquakes. Stand-in until they are built: the ground stays as it is.
#include "cave/earthquake.h"

void earthquake(int, int, int) {}
