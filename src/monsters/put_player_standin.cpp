// Stand-in until the monster subsystem places the player among its monsters: the same rule on the grid.
#include "cave/cave_grid.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"

bool put_player_at(int y, int x) {
    if (!in_bounds(y, x) || cave_grid[y][x].m_idx) return false;
    player->py = static_cast<s16>(y);
    player->px = static_cast<s16>(x);
    return true;
}
