// Stand-ins until the touch spells are built: no trap appears and no door goes.
#include "magic/aimed_spells.h"

bool trap_creation() { return false; }
bool destroy_doors_touch() { return false; }
