// Passing through walls.
#include "magic/passwall.h"

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "magic/player_damage.h"
#include "magic/teleport.h"
#include "player/player_type.h"

namespace {

bool on_level_edge(int y, int x) {
    return y == 0 || x == 0 || y == cur_hgt - 1 || x == cur_wid - 1;
}

// Walks from the player along (dy, dx): the first grid that is no wall, else the last one the player could
// stand in. *exit tells which; false when no grid on the way could take the player.
bool walk_through_rock(int dy, int dx, int* ry, int* rx, bool* exit) {
    bool remembered = false;
    *exit = false;
    for (int y = player->py + dy, x = player->px + dx; in_bounds(y, x); y += dy, x += dx) {
        const cave_type* c = &cave_grid[y][x];
        u32 flags = f_info[c->feat].flags1;
        if (on_level_edge(y, x) && (flags & FF1_PERMANENT)) break;
        if (c->m_idx || (c->info & CAVE_ICKY)) continue;
        *ry = y;
        *rx = x;
        remembered = true;
        if (!(flags & FF1_WALL)) {
            *exit = true;
            break;
        }
    }
    return remembered;
}

} // namespace

bool passwall(int dir, bool safe) {
    if (player->wild_mode || player->inside_quest || (level_flags2 & DF2_NO_TELEPORT)) return false;
    if (dir < 1 || dir > 9 || dir == 5) return false;
    // Scripts may rewrite the step tables; a direction that goes nowhere is refused.
    if (!ddy[dir] && !ddx[dir]) return false;
    int y = 0, x = 0;
    bool exit = false;
    if (!walk_through_rock(ddy[dir], ddx[dir], &y, &x, &exit)) return false;
    if (!exit) {
        if (!safe) {
            msg_print("You emerge in the wall!");
            take_hit(damroll(10, 8), "becoming one with a wall");
        }
        place_floor(y, x);
    }
    int oy = player->py, ox = player->px;
    player->py = static_cast<s16>(y);
    player->px = static_cast<s16>(x);
    redraw_grid(oy, ox);
    after_player_move();
    return true;
}
