// The innate powers the character has from equipment, race, class and form.
#pragma once

// The innate power slime molds may grant (an index of the power table and of powers_mod).
#define PWR_GROW_MOLD 19

// Recomputes the powers and announces each one gained or lost.
void calc_powers();
