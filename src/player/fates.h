// The character's fates: events fated to happen at a dungeon level.
#pragma once

#include "foundation/types.h"

#define MAX_FATES 200
#define FATE_FIND_OBJECT 1
#define FATE_NO_DIE_MORTAL 2
#define FATE_FIND_ARTIFACT 3
#define FATE_MEET_MONSTER 4
#define FATE_DIE 6

struct fate_type {
    byte kind; // 0 a free slot
    byte level;
    byte serious; // certain, rather than possible
    s16 k_idx;
    s16 spare1;
    s16 a_idx;
    s16 spare2;
    s16 r_idx;
    s16 spare3, spare4;
    byte know; // the player has been told of it
};

extern fate_type fates[MAX_FATES];

// Creates a fate of the kind, or of a random kind when kind is 0.
void gain_fate(int kind);
