// The two strong item curses when they strike, the summoning bursts they use, the digging burst and the
// weapon blessing.
#pragma once

// The dark curse (`apply_dg_curse`) is declared with the effects spells, items and deaths share.
#include "magic/player_effects.h"

void apply_ty_curse();
// A burst of monsters of drawn kinds around the player, more on deeper levels.
void curse_summon_monsters();
// Greater demons are called up around the player.
void summon_hi_demons();
void summon_thunderlords();
// Digs around the player, or shakes the grids next to it (never on the surface nor a quest level).
void earth_burst();
// Asks for a weapon and blesses it, lifting its curse unless the curse is too strong.
void bless_chosen_weapon();
