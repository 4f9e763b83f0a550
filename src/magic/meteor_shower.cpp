// The meteor shower: radius-2 blasts on random grids in view around the player.
#include "cave/cave_grid.h"
#include "cave/grid_tests.h"
#include "cave/view_plane.h"
#include "foundation/random.h"
#include "magic/monster_area_effects.h"
#include "magic/projection_path.h"
#include "magic/spell_projection.h"
#include "player/player_type.h"

namespace {
constexpr int meteor_tries = 1000;
constexpr int meteor_reach = 5;
constexpr int meteor_radius = 2;

// A grid for the next meteor within -4..+5 of the player; false when every try failed. The level test
// comes before the grid is read, so a level without a permanent frame is never read past its edge.
bool meteor_grid(int* y, int* x) {
    int py = player->py, px = player->px;
    for (int i = 0; i < meteor_tries; i++) {
        int tx = px - 4 + rand_div_int(10);
        int ty = py - 4 + rand_div_int(10);
        if (!in_bounds(ty, tx)) continue;
        if (distance(py, px, ty, tx) > meteor_reach) continue;
        if (!cave_in_view(ty, tx)) continue;
        *y = ty;
        *x = tx;
        return true;
    }
    return false;
}
} // namespace

void project_meteor(int radius, int typ, int dam, u32 flg) {
    s64 count = s64(radius) + rand_div_int(radius) + 1;
    for (s64 k = 0; k < count; k++) {
        int y, x;
        if (!meteor_grid(&y, &x)) return;
        spell_project(0, meteor_radius, y, x, dam, typ, flg | PROJECT_JUMP);
    }
}
