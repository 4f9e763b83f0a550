// Launchers and missiles as the player uses them.
#pragma once

#include "objects/object_type.h"

// The damage multiplier of a launcher.
int launcher_multiplier(const object_type* o_ptr);
// The percent chance that a missile breaks on a hit.
int breakage_chance(const object_type* o_ptr);
