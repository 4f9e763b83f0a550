// Lifting the dark curse from the worn objects.
#include "magic/dg_curse_lift.h"

#include "foundation/messages.h"
#include "objects/object_flags.h"
#include "player/player_type.h"

// Walks the worn slots and clears the heavy and plain curse flags together with the dark curse,
// leaving alone cursed objects that lack TR4_DG_CURSE themselves.
void lift_dg_curses() {
    for (int i = INVEN_WIELD; i < INVEN_TOTAL; i++) {
        object_type* o = &player->inventory_real[i];
        if (!o->k_idx || !(o->art_flags4 & TR4_DG_CURSE)) continue;
        o->art_flags3 &= ~(TR3_HEAVY_CURSE | TR3_CURSED);
        o->art_flags4 &= ~TR4_DG_CURSE;
        msg_print("The Morgothian Curse withers away.");
    }
}
