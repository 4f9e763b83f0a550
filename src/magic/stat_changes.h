// Changing the character's stats through magic and wounds.
#pragma once

// Lowering a stat (`do_dec_stat`) is declared with the other effects on the player's stats.
#include "magic/player_side_effects.h"
#include "player/player_type.h"

// The words for each stat (A_STR .. A_CHR): its name, and how the character feels on a gain or a loss.
extern const char* const stat_full_names[STAT_COUNT];
extern const char* const stat_gain_words[STAT_COUNT];
extern const char* const stat_loss_words[STAT_COUNT];

// Restores a drained stat ("You feel less %s."); TRUE when something was restored.
bool do_res_stat(int stat, bool full);
// Restores the stat, then raises it; TRUE when either changed it.
bool do_inc_stat(int stat);
