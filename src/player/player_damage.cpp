// Damage to the player. Stand-in until it is built: hit points go down and are redrawn; death is not
// handled here yet.
#include "player/player_damage.h"

#include "player/derived_helpers.h"
#include "player/pending_work.h"
#include "player/player_type.h"

void take_hit(int dam, const char*) {
    player->chp = clamp_s16(s64(player->chp) - dam);
    player->redraw |= PR_HP;
    player->window |= PW_PLAYER;
}
