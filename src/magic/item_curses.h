// The effects of the two item-curse flags of worn objects.
#pragma once

// The dark curse (`apply_dg_curse`) is declared with the effects spells, items and deaths share.
#include "magic/player_effects.h"

void apply_ty_curse();
// Greater demons are called up around the player.
void summon_hi_demons();
