// The hit-point warning level chosen in the options, in tenths of the maximum (0..9).
#pragma once

#include "foundation/types.h"

extern byte hitpoint_warn;
