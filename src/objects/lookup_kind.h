// Finding an object kind by its tval and sval.
#pragma once

#include "foundation/types.h"

// The first kind index from 1 upward with that tval and sval, or 0 when none (or no kinds are loaded).
s16 lookup_kind(int tval, int sval);
