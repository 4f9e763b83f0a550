// The pack and the equipment.
#pragma once

#include "foundation/types.h"

// Changes the count of the item in slot item by num, with its weight and bonuses.
void inven_item_increase(int item, int num);
// Says what is left of the item in slot item ("You have ...").
void inven_item_describe(int item);
// Removes the item in slot item when its count reached 0.
void inven_item_optimize(int item);
// The label letter of a pack or equipment slot.
char index_to_label(int item);
// What the player does with the item in an equipment slot ("wielding", "wearing" ...).
const char* describe_use(int item);
