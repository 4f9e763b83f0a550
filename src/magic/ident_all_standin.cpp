// Identifying every object of the level. Stand-in until item magic is built: the objects are made known
// and the hook raised, but found artifacts are not noted.
#include "foundation/hooks.h"
#include "magic/item_magic.h"
#include "objects/object_list.h"
#include "objects/object_record.h"

bool ident_all() {
    for (int i = 1; i < o_max; i++) {
        object_type* o = &o_list[i];
        if (!o->k_idx) continue;
        object_aware(o);
        object_known(o);
        process_hooks(HOOK_IDENTIFY, "(d,s)", -i, "normal");
    }
    return true;
}
