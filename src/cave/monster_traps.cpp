// Monster traps.
#include "cave/monster_traps.h"

bool monster_trigger_trap(int) {
    return false;
}
