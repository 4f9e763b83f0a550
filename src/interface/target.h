// Targeting and directions.
#pragma once

#include "foundation/types.h"

// The targeted monster (its index), a location target (-1), or none (0).
extern s16 target_who;

// Asks "Direction (Escape to cancel)? " unless command_dir already holds one; FALSE when cancelled.
bool get_rep_dir(int* dp);
