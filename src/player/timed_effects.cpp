// The timed states. Stand-in until they are built: set_stun stores the clamped counter and asks for the
// bonus recalculation and the redraw, without the grades' messages and head blows.
#include "player/timed_effects.h"

#include "player/pending_work.h"
#include "player/player_type.h"

bool set_stun(int v) {
    if (v < 0) v = 0;
    if (v > 10000) v = 10000;
    if (player->stun == v) return false;
    player->stun = s16(v);
    player->update |= PU_BONUS;
    player->redraw |= PR_STUN;
    process_pending_flags();
    return true;
}
