// Choosing an item of the pack, the equipment or the floor.
#pragma once

#define USE_EQUIP 0x01
#define USE_INVEN 0x02
#define USE_FLOOR 0x04

// The item chosen under the prompt into *item (a floor item as a negative index); shows none and
// returns FALSE when nothing qualifies or the prompt is escaped.
bool get_item_aux(int* item, const char* prompt, const char* none, int mode);
