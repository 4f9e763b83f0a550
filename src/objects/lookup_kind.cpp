// Finding an object kind by its tval and sval.
#include "objects/lookup_kind.h"

#include "gamedata/object_info.h"

s16 lookup_kind(int tval, int sval) {
    if (!k_info) return 0;
    for (int k = 1; k < max_k_idx; k++) {
        if (k_info[k].tval == tval && k_info[k].sval == sval) return s16(k);
    }
    // No wizard mode exists yet, so a miss is never reported.
    return 0;
}
