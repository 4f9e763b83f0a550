// Magic devices: staves and wands that cast the module's spells, rods made of a body and a tip.
#pragma once

#include "objects/object_type.h"

// The script globals get_level_use_stick and get_level_max_stick from the device's pval3 (low half the
// level it casts at, high half its maximum level), and back to -1.
void set_stick_level(const object_type* o_ptr);
void reset_stick_level();

bool item_tester_rod(const object_type* o_ptr);
bool item_tester_empty_rod(const object_type* o_ptr);
// Puts one tip of the stack in tip_item into an empty rod body the player chooses; takes no game time.
void attach_rod_tip(object_type* tip, int tip_item);
// The built-in effect of a rod tip; *cancelled when the player gave up (only the identify tip can).
// Whether the player noticed anything.
bool rod_tip_effect(int sval, int dir, const object_type* body, bool* cancelled);
// Whether zapping a body with this tip needs a direction; always when the body's kind is unknown.
bool rod_needs_direction(const object_type* body);
