// The list of memorised rune spells: printing it and choosing from it.
#pragma once

#include "magic/runecraft.h"

void print_rune_spells(int batch, int count);
// The spell the player picks in the batch, or null with *index -1; the player may rename there.
rune_spell_type* choose_rune_spell_in_batch(int batch, bool show, int* index);
// The spell the player picks, batch first, or null with the reason said.
rune_spell_type* choose_rune_spell(bool show, int* index);
