// Stand-ins until food and corpses are built: a rotten corpse leaves its remains as the pack and the floor
// decide, without the rotting message.
#include "objects/corpses.h"

#include "objects/floor.h"
#include "objects/pack.h"

void decompose_inven_corpse(int item, const char*) {
    decompose_inven_corpse(item);
}

void decompose_floor_corpse(int o_idx, const char*) {
    decompose_floor_corpse(o_idx);
}
