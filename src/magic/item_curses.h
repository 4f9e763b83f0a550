// The effects of the two item-curse flags of worn objects.
#pragma once

// The dark curse (`apply_dg_curse`) is declared with the effects spells, items and deaths share.
#include "magic/player_effects.h"

void apply_ty_curse();
// Greater demons are called up around the player.
void summon_hi_demons();
// The black-aura curse on the wielded weapon or the worn body armour: false when the slot is empty,
// true once the curse struck or was resisted.
bool curse_weapon();
bool curse_armour();
