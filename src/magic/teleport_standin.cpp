// Stand-in for the search near the player until the magic subsystem's teleportation code exists: the
// same widening search, so fates and companions land where they will.
#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "magic/teleport.h"
#include "player/player_type.h"

s16 last_teleportation_y = -1, last_teleportation_x = -1;

static bool pos_is_free(int y, int x) {
    if (!in_bounds_inner(y, x)) return false;
    const cave_type* c_ptr = &cave_grid[y][x];
    u32 flags = f_info[c_ptr->feat].flags1;
    return (flags & FF1_FLOOR) && !(flags & FF1_PERMANENT) && c_ptr->feat != FEAT_MON_TRAP &&
           !(c_ptr->info & CAVE_ICKY) && !c_ptr->o_idx && !c_ptr->m_idx;
}

bool get_pos_player(int dis, int* y, int* x) {
    if (dis > 200) dis = 200;
    if (dis < 1) dis = 1;
    int min = dis / 2;
    for (int pass = 0; pass < 100; pass++) {
        for (int i = 0; i < 500; i++) {
            int ty = rand_spread(player->py, dis), tx = rand_spread(player->px, dis);
            int d = distance(player->py, player->px, ty, tx);
            if (d > dis || d < min || !pos_is_free(ty, tx)) continue;
            *y = ty;
            *x = tx;
            return true;
        }
        dis = dis * 2 > 200 ? 200 : dis * 2;
        min /= 2;
    }
    return false;
}
