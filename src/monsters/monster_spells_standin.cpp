// Stand-in until monster spells are built: no monster casts a spell, at the player or at another
// monster.
#include "monsters/monster_spells.h"

bool monster_cast_at_player(int) {
    return false;
}

bool monster_cast_at_monster(int) {
    return false;
}
