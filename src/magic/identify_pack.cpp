// Identifying the whole pack and equipment, plainly or fully.
#include "magic/identify_pack.h"

#include "foundation/hooks.h"
#include "magic/alchemist_knowledge.h"
#include "objects/object_record.h"
#include "player/player_type.h"

// Walks the inventory array, where pack and equipment share one index range, and sets the
// knowledge marks on what it finds. The hook is raised after the marks are set, so its handlers
// see the updated object; empty slots raise none.
void identify_pack() {
    for (int i = 0; i < INVEN_TOTAL; i++) {
        object_type* o = &player->inventory_real[i];
        if (!o->k_idx) continue;
        object_aware(o);
        object_known(o);
        process_hooks(HOOK_IDENTIFY, "(d,s)", i, "normal");
    }
}

bool identify_object_fully(object_type* o_ptr) {
    object_aware(o_ptr);
    object_known(o_ptr);
    o_ptr->ident |= IDENT_MENTAL;
    // The marks above stay set whatever the alchemist's learning answers.
    return alchemist_learn_object(o_ptr);
}

void identify_pack_fully() {
    for (int i = 0; i < INVEN_TOTAL; i++) {
        object_type* o = &player->inventory_real[i];
        if (!o->k_idx) continue;
        identify_object_fully(o);
        process_hooks(HOOK_IDENTIFY, "(d,s)", i, "full");
    }
}
