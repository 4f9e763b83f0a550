// The black aura that blasts the worn body armour or the wielded weapon (scrolls, traps and curses).
#pragma once

// FALSE only when the slot is empty; TRUE when the aura struck or was resisted.
bool curse_armour();
bool curse_weapon();
