// Recharging a staff, wand or rod, with the backfires of a failed try.
#pragma once

struct object_type;

// Staves, wands and rod bodies that may be recharged.
bool item_tester_hook_recharge(const object_type* o);

// Asks for a device of the pack or floor and recharges it with the power; false when none was chosen.
bool recharge(int power);
