// Stand-ins until the pack is managed: counts change, an empty slot is cleared, nothing is said.
#include "objects/inventory.h"

#include "player/player_type.h"

void inven_item_increase(int item, int num) {
    object_type* o_ptr = &player->inventory_real[item];
    int n = o_ptr->number + num;
    o_ptr->number = byte(n < 0 ? 0 : n > 255 ? 255 : n);
}

void inven_item_describe(int) {}

void inven_item_optimize(int item) {
    object_type* o_ptr = &player->inventory_real[item];
    if (o_ptr->k_idx && o_ptr->number == 0) *o_ptr = object_type{};
}

char index_to_label(int item) {
    return char(item < INVEN_WIELD ? 'a' + item : 'a' + item - INVEN_WIELD);
}

const char* describe_use(int item) {
    if (item >= INVEN_WIELD && item < INVEN_BOW) return "wielding";
    if (item == INVEN_BOW) return "shooting missiles with";
    if (item == INVEN_LITE) return "using to light the way";
    if (item == INVEN_CARRY) return "carrying in your pack";
    if (item == INVEN_AMMO) return "carrying in your quiver";
    if (item == INVEN_TOOL) return "using";
    return "wearing";
}
