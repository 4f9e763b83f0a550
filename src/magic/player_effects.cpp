// Effects on the player that spells, items and deaths share: healing.
#include "magic/player_effects.h"

#include "foundation/messages.h"
#include "player/pending_work.h"
#include "player/player_type.h"

bool hp_player(int num) {
    if (player->chp >= player->mhp) return false;
    // Added in 32 bits: a large heal fills the pool instead of wrapping the 16-bit field.
    long long chp = (long long)player->chp + num;
    if (chp >= player->mhp) {
        player->chp = player->mhp;
        player->chp_frac = 0;
    } else {
        player->chp = s16(chp < -32768 ? -32768 : chp);
    }
    player->redraw |= PR_HP;
    player->window |= PW_PLAYER;
    if (num < 5)
        msg_print("You feel a little better.");
    else if (num < 15)
        msg_print("You feel better.");
    else if (num < 35)
        msg_print("You feel much better.");
    else
        msg_print("You feel very good.");
    return true;
}
