// Stand-ins until the floor commands are built: the count changes and an empty object is deleted.
#include "objects/floor_items.h"

#include "objects/object_list.h"

void floor_item_increase(int o_idx, int num) {
    object_type* o_ptr = &o_list[o_idx];
    int n = o_ptr->number + num;
    o_ptr->number = byte(n < 0 ? 0 : n > 255 ? 255 : n);
}

void floor_item_describe(int) {}

void floor_item_optimize(int o_idx) {
    if (o_list[o_idx].k_idx && o_list[o_idx].number == 0) delete_object_idx(o_idx);
}
