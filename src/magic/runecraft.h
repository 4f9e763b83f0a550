// Rune spells: one element rune, a set of shape runes and the mana put in.
#pragma once

#include "foundation/types.h"

struct rune_spell_type {
    char name[30];
    s16 effect; // effect type (GF_), the element rune's sval
    s16 shapes; // bit set of the shape runes (bit = shape rune sval)
    s16 mana;   // at least 1
};

// Casts the spell paying percent of its mana (100 a spell, 75 a runestone, 0 an object's activation);
// the mana to take from the player.
s32 cast_runespell(rune_spell_type* spell, int percent);
