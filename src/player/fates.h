// Fates: the prophecies of objects, artifacts, monsters and deaths on given levels, and the luck draws.
#pragma once

#include <cstdio>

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

// An integer between min and max from the current luck.
int luck(int min, int max);
// The kind of a random fate, by luck and depth.
byte random_fate_kind();
// Creates a fate of the kind, or of a random kind for 0; nothing when every slot is taken.
void gain_fate(byte kind);
// The text of one fate into buffer (size bytes).
void fate_desc(char* buffer, size_t size, int slot);
// Every known fate, one line each.
void dump_fates(FILE* file);
// An artifact not yet made, named, of at most the level and not for special generation only; 0 none.
int fate_pick_artifact(int level);
