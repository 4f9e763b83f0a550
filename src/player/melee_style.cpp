// The player's chosen melee style.
#include "player/melee_style.h"

// Stand-in until the melee styles are built: weapon combat.
int get_melee_style() {
    return 0;
}
