// The world's corpse decay reaches the pack's and the floor's decay, which say "You feel %s decompose." /
// "You see %s decompose." themselves; the caller's text is not shown twice.
#include "objects/corpses.h"

#include "objects/floor.h"
#include "objects/pack.h"

void decompose_inven_corpse(int item, const char*) {
    decompose_inven_corpse(item);
}

void decompose_floor_corpse(int o_idx, const char*) {
    decompose_floor_corpse(o_idx);
}
