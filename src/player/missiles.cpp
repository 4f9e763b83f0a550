// Launchers and missiles as the player uses them.
#include "player/missiles.h"

// Stand-in until shooting is built: the multiplier the launcher's name shows.
int launcher_multiplier(const object_type* o_ptr) {
    return o_ptr->sval % 10;
}

// Stand-in until shooting is built: missiles do not break.
int breakage_chance(const object_type*) {
    return 0;
}
