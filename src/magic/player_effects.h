// Effects on the player that spells, items and deaths share.
#pragma once

#include "magic/stat_change.h"

// Heals the player by num hit points; true when anything was healed.
bool hp_player(int num);
// One of the dark curses a dying unique can lay.
void apply_dg_curse();
