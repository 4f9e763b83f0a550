// Stand-in until the level generators are built: every level is one small walled room with the player
// in its middle, so that a game has somewhere to stand. Without any registered generator no level is made.
#include "cave/generate_level.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_generators.h"
#include "cave/level_state.h"
#include "player/player_type.h"

namespace {
constexpr int room_hgt = 11, room_wid = 21;
}

void generate_level() {
    level_ready = false;
    if (!level_generators) return;
    cur_hgt = room_hgt;
    cur_wid = room_wid;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            cave_grid[y][x] = cave_type{};
            bool edge = y == 0 || x == 0 || y == cur_hgt - 1 || x == cur_wid - 1;
            cave_set_feat(y, x, edge ? FEAT_PERM_SOLID : FEAT_FLOOR);
        }
    player->py = room_hgt / 2;
    player->px = room_wid / 2;
    level_ready = true;
}
