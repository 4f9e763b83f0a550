// Energy gained per game turn by speed (110 is normal speed).
#pragma once

#include "foundation/types.h"

// Stand-in at the game loop's place until it is built: the table itself, 300 entries so a monster's
// speed (a byte, raised by levels and egos) never reads past it.
#define ENERGY_TABLE_SIZE 300
extern const byte energy_table[ENERGY_TABLE_SIZE];
