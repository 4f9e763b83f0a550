// Casting the generated thaumaturgy spells: their failure chance, their list and its chooser.
#pragma once

#include "magic/random_spells.h"

// The failure chance of the spell, 0..95.
int thaumaturgy_fail_chance(const random_spell_type* spell);
// Prints the count spells of the batch under the list's heading.
void print_random_spells(int batch, int count);
// The spell the player picks in the batch, or null; the player may rename, comment or browse there.
random_spell_type* choose_random_spell_in_batch(int batch, bool show);
// The spell the player picks, batch first, or null with the reason said.
random_spell_type* choose_random_spell(bool show);
