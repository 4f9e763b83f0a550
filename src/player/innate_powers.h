// The innate powers the character has from equipment, race, class and form.
#pragma once

#include "player/power_numbers.h"

// Recomputes the powers and announces each one gained or lost.
void calc_powers();
