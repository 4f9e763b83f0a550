// The item commands that handle items without using them up.
#pragma once

#include "objects/object_type.h"

void do_cmd_inven();
void do_cmd_equip();
void do_cmd_wield();
void do_cmd_takeoff();
void do_cmd_drop();
void do_cmd_destroy();
void do_cmd_examine();
void do_cmd_uninscribe();
void do_cmd_inscribe();
void do_cmd_refill();
// Takes amount items from the chosen pack slot (item >= 0) or floor object (-item), with describe
// reporting what is left.
void use_up(int item, int amount, bool describe);
// What the wear command offers: a free or usable slot, no second ultimate object.
bool item_tester_wearable(const object_type* o_ptr);
