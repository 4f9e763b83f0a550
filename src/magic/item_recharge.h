// Recharging a staff, wand or rod, with the backfires of a failed try.
#pragma once

// Asks for a device of the pack or floor and recharges it with the power; false when none was chosen.
bool recharge(int power);
