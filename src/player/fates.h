// The player's fates: things foretold to happen on a given dungeon level.
#pragma once

#include "foundation/types.h"

#define MAX_FATES 200

#define FATE_FIND_O 1
#define FATE_NO_DIE_MORTAL 2
#define FATE_FIND_A 3
#define FATE_FIND_R 4
#define FATE_DIE 6

struct fate_type {
    byte kind; // 0 a free slot
    byte level;
    byte serious;
    s16 k_idx;
    s16 spare1;
    s16 a_idx;
    s16 spare2;
    s16 r_idx;
    s16 spare3, spare4;
    byte know;
    bool placed; // placed on the level being built (not saved)
};

extern fate_type fates[MAX_FATES];

// Creates a fate of the kind, or of a random kind when kind is 0.
void gain_fate(int kind);
