// The pack's operations. Stand-ins until the object subsystem builds the pack: stacks are not merged or
// sorted, and a taken-off item goes to the first empty pack slot (the overflow slot when the pack is full).
#include "objects/pack.h"

#include "player/player_type.h"

void combine_pack() {}

void reorder_pack() {}

void inven_takeoff(int slot, int, bool) {
    if (slot < INVEN_WIELD || slot >= INVEN_TOTAL) return;
    object_type* o = &player->inventory_real[slot];
    if (!o->k_idx) return;
    int to = INVEN_PACK;
    for (int i = 0; i < INVEN_PACK; i++)
        if (!player->inventory_real[i].k_idx) {
            to = i;
            break;
        }
    player->inventory_real[to] = *o;
    *o = object_type{};
}

s32 calc_total_weight() {
    s64 w = 0;
    for (const object_type& o : player->inventory_real)
        if (o.k_idx) w += s64(o.weight) * o.number;
    return w > INT32_MAX ? INT32_MAX : s32(w);
}
