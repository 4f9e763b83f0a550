// One live monster of the monster list.
#pragma once

#include "foundation/types.h"

// The fields come with the monster list; until then scripts see the record only as itself.
struct monster_type {
    byte unused;
};
