// Stand-in until alchemist knowledge is built: the kind becomes fully known, and no alchemist learns
// anything from it.
#include "magic/alchemist_knowledge.h"

#include "gamedata/object_info.h"
#include "objects/object_record.h"
#include "objects/object_type.h"

bool alchemist_learn_object(object_type* o_ptr) {
    if (object_kind* k = kind_at(o_ptr->k_idx)) k->know = 1;
    return false;
}
