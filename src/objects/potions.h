// Drinking potions: the effect of every built-in potion kind, the quaff command and fountains.
#pragma once

#include "objects/object_type.h"

bool item_tester_potion(const object_type* o_ptr);
// Applies the potion of the tval and sval; true when its effect was noticed. pval2 is the form of a
// mimic potion; pval is not used by any effect.
bool potion_effect(int tval, int sval, int pval, int pval2);
void do_cmd_quaff_potion();
void do_cmd_drink_fountain();
// Fills empty bottles from the fountain under the player.
void fountain_fill_bottles();
