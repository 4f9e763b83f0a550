// The random artifacts named at character creation.
#pragma once

#include "foundation/types.h"

#define MAX_RANDARTS 84

struct random_artifact_type {
    char name_full[80];
    char name_short[80];
    byte level;
    byte attr; // its colour on the map and in lists
    u32 value;
    byte activation;
    byte generated;
};

extern random_artifact_type random_artifacts[MAX_RANDARTS];
