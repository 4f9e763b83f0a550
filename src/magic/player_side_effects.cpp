// Effects on the player's stats and memory.
#include "magic/player_side_effects.h"

bool do_dec_stat(int, int) {
    return false;
}

bool lose_all_info() {
    return false;
}
