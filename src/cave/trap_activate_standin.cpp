// Stand-in until trap effects exist: a trap going off does nothing and is not identified.
#include "cave/trap_activate.h"

bool activate_trap(int, int, object_type*, int) {
    return false;
}
