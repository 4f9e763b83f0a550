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

// No monsters exist yet: none is placed.
s16 place_monster_one(int, int, int, int, bool, int) {
    return 0;
}

// No monsters exist yet: none is placed.
bool place_random_monster(int, bool) {
    return false;
}
