// What a monster's death gives the player.
#include "player/monster_death.h"

int get_coin_type(const monster_race*) {
    return 0;
}
