// Sides. Only the question of friendliness exists so far, read from the monster's status.
#include "monsters/monster_sides.h"

#include "monsters/monster_place.h"

int is_friend(const monster_type* m) {
    if (m->status >= MSTATUS_FRIEND) return 1;
    if (m->status <= MSTATUS_ENEMY) return -1;
    return 0;
}
