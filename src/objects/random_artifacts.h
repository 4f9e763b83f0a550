// Random artifacts: the records TV_RANDART objects name by their sval, and made random artifacts.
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
// The activation number and the recharge (tenths of a turn) of a row, 0 for a row outside the table.
s16 randart_activation_index(int row);
u32 randart_activation_recharge(int row);

// Filled at character birth; all cleared until then.
extern random_artifact_type random_artifacts[MAX_RANDARTS];
// The record a TV_RANDART object's sval names, or null outside the table.
random_artifact_type* random_artifact_at(int sval);

struct object_type;
// Picks one part that fits the object (good: a part of positive value, else a bad one); used counts
// the times each part was taken for this artifact. False when no part fits or every try failed.
bool choose_randart_part(int* out, const object_type* o_ptr, bool good, int* used);
// Turns the object into a made random artifact; always true. a_scroll: the player's own creation (no
// curse; the player names it when get_name); otherwise get_name gives it a generated name.
bool create_artifact(object_type* o_ptr, bool a_scroll, bool get_name);
// The artifact-creation scroll; false only when no item was chosen.
bool artifact_scroll();
