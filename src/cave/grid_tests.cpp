// Small questions asked of grids: distance, destructibility, wall-likeness, the player's light.
#include "cave/grid_tests.h"

#include <cstdlib>

#include "cave/features.h"
#include "cave/view_plane.h"
#include "gamedata/cave_info.h"
#include "gamedata/object_info.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/player_type.h"

// Answers yes-or-no questions about a grid from its features, the objects piled on it and the
// player's view, changing nothing. An object counts as an artifact by its own fields first, then
// by its kind's TR3_NORM_ART flag, read only for an index inside k_info.
static bool object_is_any_artifact(const object_type* o_ptr) {
    if (o_ptr->name1 || o_ptr->art_name || o_ptr->tval == TV_RANDART) return true;
    return k_info && o_ptr->k_idx > 0 && o_ptr->k_idx < max_k_idx &&
           (k_info[o_ptr->k_idx].flags3 & TR3_NORM_ART);
}

bool grid_is_destructible(int y, int x) {
    const cave_type* c_ptr = &cave_grid[y][x];
    if (f_info[c_ptr->feat].flags1 & FF1_PERMANENT) return false;
    // The pile is bounded by the list size, so a broken link cannot loop forever.
    int steps = 0;
    for (int o = c_ptr->o_idx; o_list && o > 0 && o < max_o_idx && steps < max_o_idx; steps++) {
        const object_type* o_ptr = &o_list[o];
        if (object_is_any_artifact(o_ptr)) return false;
        o = o_ptr->next_o_idx;
    }
    return true;
}

bool grid_is_wall_like(const cave_type* c_ptr) {
    int feat = c_ptr->mimic ? c_ptr->mimic : c_ptr->feat;
    if (feat >= max_f_idx) return false;
    // These exclusions come before the flag test, so a feature up to FEAT_DOOR_TAIL is no wall
    // even if it carries FF1_WALL.
    if (feat <= FEAT_DOOR_TAIL || feat == FEAT_GLASS_WALL) return false;
    if (feat == FEAT_ILLUS_WALL || feat == FEAT_SMALL_TREES) return true;
    return (f_info[feat].flags1 & FF1_WALL) != 0;
}

bool no_lite() {
    return !cave_seen(player->py, player->px);
}
