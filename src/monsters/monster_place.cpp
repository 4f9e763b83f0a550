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

bool (*mon_num_filter)(int r_idx) = nullptr;

// No allocation table exists yet: nothing to filter or prepare, and no race is drawn.
void choose_mon_num_filter() {}
void get_mon_num_prep() {}
s16 get_mon_num(int) {
    return 0;
}

// No monsters exist yet: none is placed.
s16 place_monster_one(int, int, int, int, bool, int) {
    return 0;
}
bool place_random_monster(int, bool) {
    return false;
}
