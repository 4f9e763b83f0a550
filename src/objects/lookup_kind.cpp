// Finding an object kind by its tval and sval.
#include "objects/lookup_kind.h"

#include "foundation/messages.h"
#include "game/game_state.h"
#include "gamedata/object_info.h"

s16 lookup_kind(int tval, int sval) {
    if (!k_info) return 0;
    for (int k = 1; k < max_k_idx; k++) {
        if (k_info[k].tval == tval && k_info[k].sval == sval) return s16(k);
    }
    if (wizard) msg_printf("No object (%d,%d)", tval, sval);
    return 0;
}
