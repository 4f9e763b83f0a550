// The owner's attitude to the player.
#include "game/building_actions.h"

#include "game/store_type.h"
#include "gamedata/store_info.h"
#include "player/player_type.h"

namespace {

bool bit_in(const u32 words[2], int n) {
    return n >= 0 && n < 64 && (words[n / 32] >> (n % 32)) & 1U;
}

} // namespace

bool owner_attitude_is(const store_type* store, int attitude) {
    if (!store || store->owner >= max_ow_idx) return attitude == OWNER_NEUTRAL;
    const owner_type& o = ow_info[store->owner];
    const bool hated = bit_in(o.hated_races, player->prace) || bit_in(o.hated_classes, player->pclass);
    const bool liked = bit_in(o.liked_races, player->prace) || bit_in(o.liked_classes, player->pclass);
    switch (attitude) {
    case OWNER_HATED:
        return hated;
    case OWNER_LIKED:
        return liked;
    default:
        return !hated && !liked;
    }
}
