// What the sidebar and the recall windows follow: the tracked monster.
#include "cave/tracking.h"

#include "player/pending_work.h"
#include "player/player_type.h"

s16 tracked_monster = 0;

void track_monster_health(int m_idx) {
    tracked_monster = static_cast<s16>(m_idx);
    if (player) player->redraw |= PR_HEALTH;
}
