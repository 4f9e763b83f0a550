// Targeting and directions.
#pragma once

#include "foundation/types.h"
#include "interface/targeting.h"

// Asks "Direction (Escape to cancel)? " unless command_dir already holds one; FALSE when cancelled.
bool get_rep_dir(int* dp);
