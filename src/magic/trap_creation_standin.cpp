// Stand-in until the touch spells are built: no trap springs up.
#include "magic/aimed_spells.h"

bool trap_creation() {
    return false;
}
