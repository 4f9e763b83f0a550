// Sentient objects: weapons that gain levels, magic realms and powers from the realms they have.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

#define SENTIENT_REALMS 12

struct sentient_realm {
    const char* name;
    byte cost; // realm points
    u32 flags1, flags2, flags3, flags4, esp;
};
extern const sentient_realm sentient_realms[SENTIENT_REALMS];

// One level's growth (only magic staves, hafted weapons, polearms, swords and axes grow).
void object_gain_level(object_type* o_ptr);
// Buys a realm the object lacks with its points (pval2); realms are the bits of pval3.
void object_gain_realm(object_type* o_ptr, bool silent);
// A new power from one of the object's realms.
void object_gain_power(object_type* o_ptr, bool silent);
// One bit of realm r's mask for word w (0-3 flags1-flags4, 4 esp) the object lacks, or 0.
u32 realm_random_power(const object_type* o_ptr, int r, int w);
