// The use of an innate power: the check with its payment and roll, and the frame around each effect.
#pragma once

#include "gamedata/startup_tables.h"

// The difficulty the roll is made against: the stun counter adds to it, levels past the power take up
// to 10 from it (not while stunned); never below 5.
int power_use_difficulty(const power_type* power);
// TRUE when the player may use the power now and the roll succeeded; sets energy_use. Refusals before
// the payment cost no time; a failed roll costs the payment and the turn.
bool check_power_use(const power_type* power);
// A sub-power of an effect: a temporary row with its own level, cost, stat and difficulty, checked (and
// paid) once more.
bool check_sub_power_use(int level, int cost, int stat, int diff);
// Ends invulnerability and the disruption shield, checks and performs the power.
void activate_power(int power);
