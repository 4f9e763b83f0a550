// Monster melee against the player and against other monsters.
#include "monsters/monster_melee.h"

bool monster_attack_player(int, int) {
    return false;
}

bool monster_attack_monster(int, int) {
    return false;
}
