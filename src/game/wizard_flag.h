// Wizard (debug) mode.
#pragma once

#include "foundation/types.h"

// Stand-in until the command dispatcher is built: wizard mode is off.
extern bool8 wizard;
