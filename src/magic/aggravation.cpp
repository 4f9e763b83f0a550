// Aggravation: the monsters near the player wake, and those in view hasten and may turn on their side.
#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/view_plane.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "magic/monster_area_effects.h"
#include "monsters/monster_list.h"
#include "monsters/monster_sides.h"

namespace {
constexpr int wake_distance = 40;
constexpr int haste_bonus = 10;
} // namespace

void aggravate_monsters(int who) {
    bool sleep = false, speed = false;
    for (int i = 1; i < m_max; i++) {
        monster_type& m = m_list[i];
        if (!m.r_idx || i == who) continue;
        if (m.cdis < wake_distance && m.csleep) {
            m.csleep = 0;
            sleep = true;
        }
        if (!cave_in_view(m.fy, m.fx)) continue;
        // The sum is taken in int and held to the byte, so a fast race never wraps to a crawl.
        int hasted = std::min(255, monster_effective_race(&m)->speed + haste_bonus);
        if (m.mspeed < hasted) {
            m.mspeed = static_cast<byte>(hasted);
            speed = true;
        }
        if (is_friend(&m) && rand_div_int(2) == 0) change_side(&m);
    }
    if (speed)
        msg_print("You feel a sudden stirring nearby!");
    else if (sleep)
        msg_print("You hear a sudden stirring in the distance!");
}
