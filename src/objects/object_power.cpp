// The innate power an object grants. Stand-in until the object subsystem builds it: the artifact's power,
// else the ego's, else the kind's.
#include "objects/object_power.h"

#include "gamedata/object_info.h"
#include "objects/object_type.h"

int object_power(const object_type* o) {
    if (!o || o->k_idx <= 0) return -1;
    if (o->name1 && a_info && o->name1 < max_a_idx && a_info[o->name1].power >= 0)
        return a_info[o->name1].power;
    if (o->name2 > 0 && e_info && o->name2 < max_e_idx && e_info[o->name2].power >= 0)
        return e_info[o->name2].power;
    if (k_info && o->k_idx < max_k_idx) return k_info[o->k_idx].power;
    return -1;
}
