// Stand-ins until damage to the player is built: hit points fall and rise, and a death is recorded the
// way the game driver reads it.
#include "magic/player_damage.h"

#include <cstdio>

#include "game/game_state.h"
#include "player/pending_work.h"
#include "player/player_type.h"

void take_hit(int damage, const char* cause) {
    if (player_dead || damage <= 0) return;
    player->chp = s16(player->chp - damage);
    player->redraw |= PR_HP;
    if (player->chp >= 0) return;
    std::snprintf(died_from, sizeof(died_from), "%s", cause);
    player_dead = TRUE;
    player->leaving = TRUE;
}

bool hp_player(int n) {
    if (player->chp >= player->mhp) return false;
    int hp = player->chp + n;
    player->chp = s16(hp > player->mhp ? player->mhp : hp);
    player->redraw |= PR_HP;
    return true;
}

bool restore_level() { return false; }
