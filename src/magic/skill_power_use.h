// What every use of a fixed-list skill power shares: the refusals, the overreach question, the failure
// roll with its backlash, and the mana price with fainting past the pool.
#pragma once

#include "magic/magic_power.h"

// TRUE (with its message) when the player's anti-magic field or shell stops any magic.
bool skill_antimagic_refused();
// TRUE (with its message) when anti-magic or confusion stops the player from using any power.
bool skill_power_refused();
// Warns when the power costs more mana than the player has; FALSE when the player will not try anyway.
bool skill_power_affordable(const magic_power& power);
// Rolls the failure chance; TRUE when the power fails, after the message and any backlash of the skill
// (its value), which in mindcraft can grow into a mana storm.
bool skill_power_failed(int chance, int skill, bool storm);
// Rolls the failure chance alone; TRUE, with the failure's message and sound, when the power fails.
bool skill_power_fail_roll(int chance);
// Spends the turn and the mana; past the pool the player faints and may damage the stat, saying so.
void skill_power_pay(const magic_power& power, int stat, const char* damage = "You have damaged your mind!");
// Asks until a key of the lower-case list (in either case) or ESC; the key in lower case, or 0 on ESC.
char skill_choice_key(const char* prompt, const char* keys);
