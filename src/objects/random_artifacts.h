// The character's random-artifact records.
#pragma once

#include "foundation/types.h"

#define MAX_RANDARTS 84

struct random_artifact_type {
    char name_full[80];
    char name_short[80];
    byte level;
    byte attr;
    s32 value;
    byte activation;
    bool8 generated; // handed out; cleared when an object holding it is lost
};

// Stand-in for the random-artifact unit: the records, as the character holds them.
extern random_artifact_type random_artifacts[MAX_RANDARTS];
