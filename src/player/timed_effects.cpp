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

// Stand-ins as set_stun: the counter is stored and the bonuses recalculated, without messages.
static bool set_counter(s16& field, int v) {
    v = v < 0 ? 0 : v > 10000 ? 10000 : v;
    if (field == v) return false;
    field = s16(v);
    player->update |= PU_BONUS;
    process_pending_flags();
    return true;
}

bool set_invuln(int v) {
    return set_counter(player->invuln, v);
}
bool set_disrupt_shield(int v) {
    return set_counter(player->disrupt_shield, v);
}
bool set_tim_deadly(int v) {
    return set_counter(player->tim_deadly, v);
}
