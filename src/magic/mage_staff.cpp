// Whether the player casts through a mage staff.
#include "magic/mage_staff.h"

#include "objects/object_flags.h"
#include "player/player_type.h"

bool is_magestaff() {
    for (int i = INVEN_WIELD; i < INVEN_TOTAL && player->body_slots[i - INVEN_WIELD] == INVEN_WIELD; i++) {
        const object_type& o = player->inventory_real[i];
        if (o.k_idx && o.tval == TV_MSTAFF) return true;
    }
    return false;
}
