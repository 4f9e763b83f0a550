// Gods and piety.
#include "player/gods.h"

#include "player/player_type.h"

// Rounds down: an index of 18 turns 100 into 48.
int wisdom_scale(int max) {
    return int(s64(max) * player->stat_ind[A_WIS] / STAT_INDEX_MAX);
}
