// Traps going off.
#pragma once

#include "objects/object_type.h"

// Sets off the trap of the grid (or of the chest, who being its object index; -1 a grid trap set off by
// the player); true when the player identified it.
bool activate_trap(int y, int x, object_type* chest, int who);
