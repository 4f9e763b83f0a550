// One object or stack of objects.
#pragma once

#include "foundation/types.h"

// The fields come with the object list; until then scripts see the record only as itself.
struct object_type {
    byte unused;
};
