// Stand-in until the object flags are merged from kinds, artifacts and egos: the kind's own words.
#include "objects/object_flags.h"

#include "gamedata/object_info.h"
#include "objects/object_type.h"

void object_flags(const object_type* o_ptr, u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp) {
    *f1 = *f2 = *f3 = *f4 = *f5 = *esp = 0;
    if (o_ptr->k_idx <= 0 || o_ptr->k_idx >= max_k_idx) return;
    const object_kind& k = k_info[o_ptr->k_idx];
    *f1 = k.flags1;
    *f2 = k.flags2;
    *f3 = k.flags3;
    *f4 = k.flags4;
    *f5 = k.flags5;
    *esp = k.esp;
}
