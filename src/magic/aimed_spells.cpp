// Spells aimed in a direction.
#include "magic/aimed_spells.h"

#include "cave/cave_grid.h"
#include "interface/targeting.h"
#include "magic/projection.h"
#include "player/player_type.h"

namespace {
constexpr int largest_ball = 16;
}

bool fire_ball(int typ, int dir, int dam, int rad) {
    if (dir < 0 || dir > 9) return false;
    u32 flg = PROJECT_STOP | PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL;
    int ty = player->py + 99 * ddy[dir], tx = player->px + 99 * ddx[dir];
    if (dir == 5 && target_okay()) {
        flg &= ~u32(PROJECT_STOP);
        ty = target_row;
        tx = target_col;
    }
    return project(0, rad > largest_ball ? largest_ball : rad, ty, tx, dam, typ, flg);
}
