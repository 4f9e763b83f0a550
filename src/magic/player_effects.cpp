// Player effects. Stand-ins until the effects are built: healing adds the points up to the maximum and
// asks for the redraw, without messages; a dark curse does nothing.
#include "magic/player_effects.h"

#include "player/pending_work.h"
#include "player/player_type.h"

bool hp_player(int num) {
    if (player->chp >= player->mhp || num <= 0) return false;
    player->chp = s16(player->chp + num > player->mhp ? player->mhp : player->chp + num);
    player->redraw |= PR_HP;
    player->window |= PW_PLAYER;
    return true;
}

void apply_dg_curse() {}
