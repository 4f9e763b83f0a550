// Effects on the player that spells, items and deaths share.
#pragma once

#include "magic/stat_change.h"

// Heals num hit points, up to the maximum, saying how much was asked for; false (and silent) when the
// player was already at full hit points.
bool hp_player(int num);
// One of the dark curses a dying unique can lay.
void apply_dg_curse();
