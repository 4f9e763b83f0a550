// Stand-ins until the overworld is built: the surface is one open field of the dungeon type's first
// floor inside a permanent frame, with the player at its centre, and the overview map is the same.
#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/wilderness.h"
#include "gamedata/cave_info.h"
#include "player/player_type.h"

static void build_open_field() {
    set_level_size(MAX_HGT, MAX_WID);
    int floor = d_info && max_d_idx ? d_info[0].floor1 : FEAT_FLOOR;
    if (floor <= 0 || floor >= max_f_idx) floor = FEAT_FLOOR;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            bool edge = y == 0 || x == 0 || y == cur_hgt - 1 || x == cur_wid - 1;
            cave_set_feat(y, x, edge ? FEAT_PERM_SOLID : floor);
            cave_grid[y][x].info |= CAVE_GLOW;
        }
    player->py = static_cast<s16>(cur_hgt / 2);
    player->px = static_cast<s16>(cur_wid / 2);
}

void generate_wilderness_level(bool) {
    build_open_field();
}

void build_overview_map() {
    build_open_field();
}
