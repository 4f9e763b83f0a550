// Preparing the objects that skills make and using up their material.
#include "magic/made_objects.h"

#include "objects/item_commands.h"
#include "objects/item_use.h"

bool made_object_prepare(object_type* o, int tval, int sval) {
    if (!item_use_prepare(o, tval, sval)) return false;
    item_use_make_known(o);
    o->ident |= IDENT_MENTAL;
    o->found = OBJ_FOUND_SELFMADE;
    return true;
}

void made_object_use_material(int item) {
    use_up(item, 1, true);
}
