// Changing the character's stats through magic and wounds.
#pragma once

// Lowering a stat (`do_dec_stat`) is declared with the other effects on the player's stats.
#include "magic/player_side_effects.h"

// Restores a drained stat ("You feel less %s."); TRUE when something was restored.
bool do_res_stat(int stat, bool full);
