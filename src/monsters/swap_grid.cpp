// Exchanging the occupants of two grids, with each occupant's position, view and the two grids'
// pictures kept right.
#include <utility>

#include "cave/cave_grid.h"
#include "cave/map_draw.h"
#include "interface/map_panel.h"
#include "monsters/monster_list.h"
#include "monsters/monster_summon.h"
#include "monsters/monster_view.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// The occupant now standing on (y, x) learns where it is.
void settle_occupant(int y, int x) {
    s16 who = cave_grid[y][x].m_idx;
    if (who > 0) {
        m_list[who].fy = static_cast<byte>(y);
        m_list[who].fx = static_cast<byte>(x);
        update_monster_view(who, true);
    } else if (who < 0) {
        player->py = static_cast<s16>(y);
        player->px = static_cast<s16>(x);
        verify_panel();
        player->update |= PU_VIEW | PU_MON_LITE | PU_FLOW | PU_DISTANCE;
    }
}

} // namespace

void swap_grid_occupants(int y1, int x1, int y2, int x2) {
    if (!in_bounds(y1, x1) || !in_bounds(y2, x2)) return;
    std::swap(cave_grid[y1][x1].m_idx, cave_grid[y2][x2].m_idx);
    settle_occupant(y2, x2);
    settle_occupant(y1, x1);
    redraw_grid(y1, x1);
    redraw_grid(y2, x2);
}
