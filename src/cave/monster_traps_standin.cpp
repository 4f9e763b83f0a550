// Stand-in until monster traps are built: a trap a monster walks into does nothing, and the monster
// is still there.
#include "cave/monster_traps.h"

bool monster_trigger_trap(int) {
    return false;
}
