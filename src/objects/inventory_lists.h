// The item tester, the quality colour of names, and the pack, equipment and floor lists.
#pragma once

#include "foundation/types.h"
#include "objects/object_type.h"

// USE_ bits of the item prompt's mode.
#define USE_EQUIP 1
#define USE_INVEN 2
#define USE_FLOOR 4
#define USE_EXTRA 8
#define USE_QUICK_RULE 16

// The most floor objects a list holds.
#define FLOOR_LIST_MAX 23

// Which objects the next prompt or list accepts: the hook, a tval (0 any), or everything.
extern bool (*item_tester_hook)(const object_type* o_ptr);
extern byte item_tester_tval;
extern byte item_tester_all;

bool item_tester_okay(const object_type* o_ptr);
byte object_name_color(const object_type* o_ptr);
// Draws the object's picture at (x, y), filling the other cells of a big or zoomed tile.
void draw_picture(int x, int y, const object_type* o);
// The floor objects at a grid: mode 1 applies the tester, 2 only objects seen, 4 only the first.
bool floor_items_at(int* list, int* count, int y, int x, int mode);
// everything also lists what fails the tester (with a blank label).
void draw_inven_list(bool in_window, bool everything);
void draw_equip_list(bool in_window, bool everything);
void display_inven();
void display_equip();
void show_inven(bool in_window);
void show_equip(bool in_window);
void show_floor(int y, int x);
// Sub-windows showing the pack switch to the equipment and back.
void toggle_inven_equip();
