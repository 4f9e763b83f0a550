// The grids an area effect may rewrite, and what rewriting one makes the player forget about it.
#include "magic/area_grids.h"

#include "cave/features.h"
#include "player/pending_work.h"
#include "player/player_type.h"

void area_rewritten_update() {
    player->update |= PU_UN_VIEW | PU_VIEW | PU_MON_LITE | PU_FLOW | PU_MONSTERS;
    player->redraw |= PR_MAP;
    player->window |= PW_OVERHEAD;
}

int area_rubble_feature(int t) {
    if (t < 20) return FEAT_WALL_EXTRA;
    if (t < 70) return FEAT_QUARTZ;
    if (t < 100) return FEAT_MAGMA;
    return FEAT_FLOOR;
}
