// Monster spells at the player and at other monsters.
#include "monsters/monster_spells.h"

bool monster_cast_at_player(int) {
    return false;
}

bool monster_cast_at_monster(int) {
    return false;
}
