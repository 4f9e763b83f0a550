// Damage to the player.
#include "magic/player_damage.h"

bool dec_stat(int, int, int) {
    return false;
}
