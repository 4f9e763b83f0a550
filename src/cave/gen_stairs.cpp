// Staircases: the single placers and the scatter over the level.
#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/dungeon_flags.h"

// Turns grids into staircases, either one given grid at a time or by searching the level for
// spots. Each placement ends in set_stair, which writes the feature and the grid's special value:
// 0 for an ordinary staircase, a dungeon index for a branch. Depth, maxdepth, quests and the level
// flags decide between up, down and shaft.
static const dungeon_info_type* this_dungeon() {
    return &d_info[current_dungeon_idx];
}

static void set_stair(int y, int x, int feat, int special) {
    cave_set_feat(y, x, feat);
    cave_grid[y][x].special = static_cast<s16>(special);
}

void place_up_stair_at(int y, int x) {
    // The flag is tested before the draw, so a level without shafts uses up no random number here;
    // on a seeded level another order of tests changes what is generated afterwards.
    bool shaft = !(level_flags2 & DF2_NO_SHAFT) && rand_div_int(3) == 0;
    set_stair(y, x, shaft ? FEAT_SHAFT_UP : FEAT_LESS, 0);
}

void place_down_stair_at(int y, int x) {
    // A shaft down needs four more levels below it: with maxdepth 30 it can appear down to level
    // 26, and from 27 on the result is a plain FEAT_MORE.
    bool shaft =
        this_dungeon()->maxdepth >= dun_level + 4 && rand_div_int(3) == 0 && !(level_flags2 & DF2_NO_SHAFT);
    set_stair(y, x, shaft ? FEAT_SHAFT_DOWN : FEAT_MORE, 0);
}

void place_branch_stair_at(int y, int x, int dungeon) {
    set_stair(y, x, FEAT_MORE, dungeon);
}

void place_random_stair_at(int y, int x) {
    const cave_type* c_ptr = &cave_grid[y][x];
    u32 flags = f_info[c_ptr->feat].flags1;
    // Grids that are not floor, hold an object or a monster trap, or are permanent stay as they
    // are, and the caller is not told.
    if (!(flags & FF1_FLOOR) || c_ptr->o_idx || c_ptr->feat == FEAT_MON_TRAP || (flags & FF1_PERMANENT))
        return;
    const dungeon_info_type* d = this_dungeon();
    if (!dun_level)
        place_down_stair_at(y, x);
    else if (get_level_quest(dun_level) && dun_level > 1)
        place_up_stair_at(y, x);
    else if (dun_level >= d->maxdepth) {
        if (d->next)
            place_branch_stair_at(y, x, d->next);
        else
            place_up_stair_at(y, x);
    } else if (rand_div_int(100) < 50)
        place_down_stair_at(y, x);
    else
        place_up_stair_at(y, x);
}

int count_adjacent_walls(int y, int x) {
    int k = 0;
    for (int i = 0; i < 4; i++) {
        int ny = y + ddy_ddd[i], nx = x + ddx_ddd[i];
        if (in_bounds(ny, nx) && (f_info[cave_grid[ny][nx].feat].flags1 & FF1_WALL)) k++;
    }
    return k;
}

// The staircase a request for `feature` turns into at this depth.
static int stair_feature_here(int feature) {
    bool flat = (level_flags1 & DF1_FLAT) != 0;
    bool shaft = !(level_flags2 & DF2_NO_SHAFT) && rand_div_int(3) == 0;
    const dungeon_info_type* d = this_dungeon();
    if (!dun_level) return flat ? FEAT_WAY_MORE : (shaft ? FEAT_SHAFT_DOWN : FEAT_MORE);
    // The bottom level turns a request into a way up unless DF1_FORCE_DOWN is set; a quest level
    // does so whatever that flag says.
    if (get_level_quest(dun_level) || (dun_level >= d->maxdepth && !(d->flags1 & DF1_FORCE_DOWN)))
        return flat ? FEAT_WAY_LESS : (shaft ? FEAT_SHAFT_UP : FEAT_LESS);
    return feature;
}

// One staircase spot; on flat levels the edge entrance.
static bool find_stair_spot(int walls, int* y, int* x) {
    for (int i = 0; i < 3001; i++) {
        if (level_flags1 & DF1_FLAT) {
            if (find_edge_entrance(y, x)) return true;
            continue;
        }
        int ty = rand_div_int(cur_hgt), tx = rand_div_int(cur_wid);
        if (grid_is_free_floor(ty, tx) && count_adjacent_walls(ty, tx) >= walls) {
            *y = ty;
            *x = tx;
            return true;
        }
    }
    return false;
}

void scatter_stairs(int feature, int count, int walls, int branch) {
    for (int i = 0; i < count; i++) {
        int y = 0, x = 0;
        bool found = false;
        // The requirement is lowered after every 3,001 tries; once even 0 walls finds no free floor the
        // level has none, and the remaining staircases are dropped.
        for (int w = walls;; w--) {
            // A negative request counts as 0. With walls at 2 the search asks for 2, 1 and 0 in
            // turn, and the next staircase starts again from 2.
            if (w < 0) w = 0;
            found = find_stair_spot(w, &y, &x);
            if (found || w == 0) break;
        }
        if (!found) return;
        set_stair(y, x, stair_feature_here(feature), branch);
    }
}
