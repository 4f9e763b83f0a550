// The random-artifact records that TV_RANDART objects name by their sval.
#pragma once

#include "foundation/types.h"

#define MAX_RANDARTS 84
#define RANDART_NAME_LEN 80

struct random_artifact_type {
    char name_full[RANDART_NAME_LEN];  // shown once the object is known
    char name_short[RANDART_NAME_LEN]; // shown before
    byte level;
    byte attr; // display colour 1-15
    s32 value;
    byte activation;
    bool8 generated; // handed out; cleared again when its object is lost
};

// Filled at character birth; all cleared until then.
extern random_artifact_type random_artifacts[MAX_RANDARTS];
