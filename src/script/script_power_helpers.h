// The engine operations the scripts' powers rest on: new innate powers for races, classes and objects.
#pragma once

#include "foundation/types.h"

// Appends an innate power with private copies of its texts (a missing text becomes empty) and returns
// its index (-1 when the table is full). The power table and the player's per-power bytes are replaced by grown blocks: no pointer
// into the old ones survives. The stat must already have been checked to be A_STR..A_CHR.
s16 add_new_power(const char* name, const char* desc, const char* gain, const char* lose, byte level, byte cost,
                  byte stat, byte diff);
