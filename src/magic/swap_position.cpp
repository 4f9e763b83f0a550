// Moving the player to a grid, trading places with whatever monster stands there.
#include "magic/swap_position.h"

#include "cave/cave_grid.h"
#include "cave/map_draw.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "magic/teleport.h"
#include "monsters/monster_list.h"
#include "monsters/monster_view.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {
constexpr int swap_sound = 9;
}

void swap_position(int ny, int nx) {
    if (!in_bounds(ny, nx)) return;
    if (player->resist_continuum) {
        msg_print("The space-time continuum can't be disrupted.");
        return;
    }
    play_sound(swap_sound);
    int oy = player->py, ox = player->px;
    s16 m_idx = cave_grid[ny][nx].m_idx;
    player->py = s16(ny);
    player->px = s16(nx);
    if (m_idx) {
        monster_type& m = m_list[m_idx];
        m.fy = byte(oy);
        m.fx = byte(ox);
        cave_grid[oy][ox].m_idx = m_idx;
        cave_grid[ny][nx].m_idx = 0;
        update_monster_view(m_idx, true);
    }
    redraw_grid(oy, ox);
    after_player_move();
}
