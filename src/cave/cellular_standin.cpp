// Stand-in until the cellular levels are built: no level evolves.
#include "cave/cellular.h"

void evolve_level(bool) {}
