// Eating food and corpses, hacking meat off corpses and curing meat in potions.
#pragma once

#include "objects/object_type.h"

bool item_tester_edible(const object_type* o_ptr);
void do_cmd_eat_food();
void do_cmd_cut_corpse();
void do_cmd_cure_meat();
// What the corpse passes on from its race when eaten, or (cutting) when hacked apart.
void corpse_effect(object_type* o_ptr, bool cutting);
// The food kind's effect by sval (a pint's empty bottle is the eat command's); whether it made itself
// known.
bool food_effect(int sval);
// The weight a corpse of the race keeps as bone.
s32 corpse_bone_weight(int r_idx);
