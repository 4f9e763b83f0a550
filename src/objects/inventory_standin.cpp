// Stand-in until the equipment's own words are built: the use of each slot.
#include "objects/inventory.h"

#include "player/player_type.h"

const char* describe_use(int item) {
    if (item >= INVEN_WIELD && item < INVEN_BOW) return "wielding";
    if (item == INVEN_BOW) return "shooting missiles with";
    if (item == INVEN_LITE) return "using to light the way";
    if (item == INVEN_CARRY) return "carrying in your pack";
    if (item == INVEN_AMMO) return "carrying in your quiver";
    if (item == INVEN_TOOL) return "using";
    return "wearing";
}
