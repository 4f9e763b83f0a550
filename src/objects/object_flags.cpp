// An object's flag words. Stand-in until the object subsystem builds its flag gathering: the kind's or
// artifact's words and the object's own random ones, without egos or item sets.
#include "objects/object_flags.h"

#include "gamedata/object_info.h"
#include "objects/object_type.h"

bool object_flags_no_set = false;

void object_flags(const object_type* o, u32* f1, u32* f2, u32* f3, u32* f4, u32* f5, u32* esp) {
    *f1 = *f2 = *f3 = *f4 = *f5 = *esp = 0;
    if (!o || o->k_idx <= 0) return;
    if (k_info && o->k_idx < max_k_idx) {
        const object_kind& k = k_info[o->k_idx];
        *f1 = k.flags1, *f2 = k.flags2, *f3 = k.flags3, *f4 = k.flags4, *f5 = k.flags5, *esp = k.esp;
    }
    if (o->name1 && a_info && o->name1 < max_a_idx) {
        const artifact_type& a = a_info[o->name1];
        *f1 = a.flags1, *f2 = a.flags2, *f3 = a.flags3, *f4 = a.flags4, *f5 = a.flags5, *esp = a.esp;
    }
    *f1 |= o->art_flags1, *f2 |= o->art_flags2, *f3 |= o->art_flags3;
    *f4 |= o->art_flags4, *f5 |= o->art_flags5, *esp |= o->art_esp;
}
