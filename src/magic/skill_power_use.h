// What every use of a fixed-list skill power shares: the refusals, the overreach question, the failure
// roll with its backlash, and the mana price with fainting past the pool.
#pragma once

#include "magic/magic_power.h"

// TRUE (with its message) when anti-magic or confusion stops the player from using any power.
bool skill_power_refused();
// Warns when the power costs more mana than the player has; FALSE when the player will not try anyway.
bool skill_power_affordable(const magic_power& power);
// Rolls the failure chance; TRUE when the power fails, after the message and any backlash of the skill
// (its value), which in mindcraft can grow into a mana storm.
bool skill_power_failed(int chance, int skill, bool storm);
// Spends the turn and the mana; past the pool the player faints and may damage the stat.
void skill_power_pay(const magic_power& power, int stat);
