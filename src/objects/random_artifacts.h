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

#define RANDART_ACTIVATIONS 51

// One activation a random-artifact record can carry: its recharge (tenths of a turn) and activation.
struct randart_activation {
    u32 recharge;
    s16 activation;
};
extern const randart_activation randart_activations[RANDART_ACTIVATIONS];
// The activation number of a row, 0 for a row outside the table.
s16 randart_activation_index(int row);

// Filled at character birth; all cleared until then.
extern random_artifact_type random_artifacts[MAX_RANDARTS];

struct object_type;
// Turns the prepared object into a random artifact; false when it could not.
bool create_artifact(object_type* o_ptr, bool ask_name, bool named);
// The artifact-creation scroll's effect; false only when no item was chosen.
bool artifact_scroll();
