// Magic on the grids around the player: plants growing, glyphs and runes laid.
#include "magic/player_grid_effects.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "player/player_type.h"

namespace {

// A floor that magic may change: no monster trap, no object and nothing permanent on it.
bool plain_floor(const cave_type& c) {
    u32 flags = f_info[c.feat].flags1;
    return (flags & FF1_FLOOR) && c.feat != FEAT_MON_TRAP && !c.o_idx && !(flags & FF1_PERMANENT);
}

// An offset of -rad..rad, the halved sum of two draws, so offsets near 0 come more often.
int near_offset(int rad) {
    int r1 = rand_mod_int(2 * rad + 1), r2 = rand_mod_int(2 * rad + 1);
    return (r1 - rad + r2 - rad) / 2;
}

void grow_around(int feat, int rad) {
    // A script's radius: past the widest level it reaches nothing more, and the tries stay countable.
    if (rad < 0) rad = 0;
    if (rad > MAX_WID) rad = MAX_WID;
    for (int i = 0; i < rad * rad + 11; i++) {
        int dx = near_offset(rad);
        int dy = near_offset(rad);
        int y = player->py + dy, x = player->px + dx;
        if (!in_bounds_inner(y, x)) continue;
        if (distance(player->py, player->px, y, x) > rad) continue;
        if (!plain_floor(cave_grid[y][x])) continue;
        cave_set_feat(y, x, feat);
    }
}

bool player_ground_grows() {
    return f_info[cave_grid[player->py][player->px].feat].flags1 & FF1_SUPPORT_GROWTH;
}

void lay_on_player_grid(int feat) {
    if (!plain_floor(cave_grid[player->py][player->px])) {
        msg_print("The object resists the spell.");
        return;
    }
    cave_set_feat(player->py, player->px, feat);
}

} // namespace

void grow_things(s16 type, int rad) {
    // A script's feature index must name a feature.
    if (type < 0 || type >= max_f_idx) return;
    grow_around(type, rad);
}

void grow_trees(int rad) {
    if (player_ground_grows()) grow_around(FEAT_TREES, rad);
}

void grow_grass(int rad) {
    if (player_ground_grows()) grow_around(FEAT_GRASS, rad);
}

void warding_glyph() {
    lay_on_player_grid(FEAT_GLYPH);
}

void explosive_rune() {
    lay_on_player_grid(FEAT_MINOR_GLYPH);
}
