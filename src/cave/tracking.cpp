// What the sidebar's health bar and the recall windows follow; each change asks for its redraw.
#include "cave/tracking.h"

#include "player/pending_work.h"
#include "player/player_type.h"

s16 tracked_monster;
s16 tracked_race, tracked_ego;
object_type* tracked_object;

void track_monster_health(int m_idx) {
    tracked_monster = static_cast<s16>(m_idx);
    player->redraw |= PR_HEALTH;
}

void track_monster_race(int r_idx, int ego) {
    tracked_race = static_cast<s16>(r_idx);
    tracked_ego = static_cast<s16>(ego);
    player->window |= PW_MONSTER;
}

void track_object(object_type* o_ptr) {
    tracked_object = o_ptr;
    player->window |= PW_OBJECT;
}
