// Putting monsters on the level.
#include "monsters/monster_place.h"

byte* m_allow_special = nullptr;

// No monsters exist yet: none is placed.
bool place_monster(int, int, bool, bool) {
    return false;
}

// No monsters exist yet: none is placed.
bool place_monster_aux(int, int, int, bool, bool, int) {
    return false;
}

// Races are not drawn yet: none.
s16 get_mon_num(int) {
    return 0;
}
