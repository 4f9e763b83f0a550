// Labels of pack and equipment slots.
#include "objects/item_labels.h"

#include "player/player_type.h"

// Turns slots into letters and back; pack and equipment both count from 'a', so a letter has
// meaning only together with the list it belongs to.
char index_to_label(int i) {
    return static_cast<char>(i < INVEN_WIELD ? 'a' + i : 'a' + (i - INVEN_WIELD));
}

int label_to_inven(int c) {
    if (c < 'a' || c > 'z') return -1;
    int i = c - 'a';
    if (i >= INVEN_WIELD || !player->inventory_real[i].k_idx) return -1;
    return i;
}

int label_to_equip(int c) {
    if (c < 'a') return -1;
    int i = INVEN_WIELD + (c - 'a');
    if (i >= INVEN_TOTAL || !player->inventory_real[i].k_idx) return -1;
    return i;
}
