// Activations of worn objects: finding an object's activation, describing and performing it, the rune
// items' two spells, the ring of power's choice and the fiery bolts.
#pragma once

#include "objects/object_type.h"

// The activation of the object: described (doit false: its text, "Unknown!" without an activation,
// "Unknown Activation" for a number without one), or performed (doit true: null when it was handled,
// "Unknown!" without an activation). item is the object's slot or -(floor index).
const char* activation_aux(object_type* o_ptr, bool doit, int item);
// Known, and its flags hold TR3_ACTIVATE.
bool item_tester_activatable(const object_type* o_ptr);
// The number an object activates with, the first non-zero of its sources; 0 for none.
int activation_number(const object_type* o_ptr);
// Casts spell 1 or 2 of a two-spell rune item and starts its recharge; always true.
bool cast_rune_item_spell(object_type* o_ptr, int spell);
// Whether the object carries two rune spells.
bool object_is_rune_item(const object_type* o_ptr);
// The choice of the ring of power; the recharge it sets (0 when the player gave up).
int ring_power_choice();
// Gives the first plain stack of bolts in the pack a fiery aura, one chance in four a stack; always true.
bool brand_bolts_fiery();
