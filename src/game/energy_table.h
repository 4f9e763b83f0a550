// The energy gained per game turn at each speed, read by the player's turn, digestion and the monsters.
#pragma once

#include "foundation/types.h"

// Speeds 0..ENERGY_SPEEDS - 1; normal speed 110 gives 10. Monster speeds reach past 199, so the table
// runs to 299 and the player's own look-up is held to 0..199.
#define ENERGY_SPEEDS 300
#define PLAYER_SPEED_MAX 199
extern const byte energy_table[ENERGY_SPEEDS];

// The player's gain at speed pspeed.
byte player_energy_gain(int pspeed);
