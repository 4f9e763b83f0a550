// Stand-ins until corpses are built: a rotten corpse is gone.
#include "objects/corpses.h"

#include "objects/floor_items.h"
#include "objects/inventory.h"

void decompose_inven_corpse(int item, const char*) {
    inven_item_increase(item, -255);
    inven_item_optimize(item);
}

void decompose_floor_corpse(int o_idx, const char*) {
    floor_item_increase(o_idx, -255);
    floor_item_optimize(o_idx);
}
