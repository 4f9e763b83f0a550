// Restoring the player's sanity.
#include "magic/sanity.h"

#include "foundation/messages.h"
#include "player/pending_work.h"
#include "player/player_type.h"

bool heal_insanity(int val) {
    if (player->csane >= player->msane) return false;
    // Summed in 32 bits: a large val must not wrap the 16-bit field past its maximum.
    s32 sane = s32(player->csane) + val;
    if (sane >= player->msane) {
        player->csane = player->msane;
        player->csane_frac = 0;
    } else {
        player->csane = static_cast<s16>(sane < -32768 ? -32768 : sane);
    }
    player->redraw |= PR_SANITY;
    player->window |= PW_PLAYER;
    if (val < 5)
        msg_print("You feel a little better.");
    else if (val < 15)
        msg_print("You feel better.");
    else if (val < 35)
        msg_print("You feel much better.");
    else
        msg_print("You feel very good.");
    return true;
}
