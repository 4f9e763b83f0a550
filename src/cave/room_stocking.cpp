// Stocking rooms and vaults with objects, traps and monsters; inner cells, wall doors, the crypt's
// distorted distance and the marking of a room's connected grids.
#include <cstdlib>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/level_fill.h"
#include "cave/level_state.h"
#include "cave/rooms.h"
#include "cave/straight_path.h"
#include "cave/trap_place.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "monsters/monster_place.h"
#include "objects/object_make.h"
#include "objects/object_type.h"
#include "player/player_type.h"

// A position near (y, x), redrawn until strictly inside; the bound is only a way out for levels too
// small to hold the offsets.
static bool inner_offset(int y, int x, int yd, int xd, int* budget, int* ty, int* tx) {
    // The budget belongs to the caller and is shared by its calls; one call draws at most 1000
    // positions from it. With yd 2 the row offset is 0..4 less 2, so -2..2.
    for (int i = 0; i < 1000 && *budget > 0; i++) {
        (*budget)--;
        *ty = y + rand_div_int(2 * yd + 1) - yd;
        *tx = x + rand_div_int(2 * xd + 1) - xd;
        if (in_bounds_inner(*ty, *tx)) return true;
    }
    return false;
}

// Looks at terrain and at an object already there; a monster or the player on the grid does not
// rule it out.
static bool grid_takes_object(int y, int x) {
    const cave_type* c_ptr = &cave_grid[y][x];
    u32 flags = f_info[c_ptr->feat].flags1;
    return (flags & FF1_FLOOR) && c_ptr->feat != FEAT_MON_TRAP && !c_ptr->o_idx && !(flags & FF1_PERMANENT);
}

// Up to count finds within 2 rows and 3 columns of (y, x). Each gets 11 tries, so a crowded spot
// ends with fewer.
void vault_scatter_objects(int y, int x, int count) {
    int budget = 5000;
    int ty = y, tx = x;
    for (int k = 0; k < count; k++) {
        for (int i = 0; i < 11; i++) {
            // With the budget spent the last position drawn is tried again.
            if (!inner_offset(y, x, 2, 3, &budget, &ty, &tx)) {
                if (budget <= 0 && cheat_room) msg_print("Warning! Could not place vault object!");
                // The last position may lie outside the level, so it is checked before cave_grid
                // is read; this find is then given up.
                if (!in_bounds_inner(ty, tx)) break;
            }
            if (!grid_takes_object(ty, tx)) continue;
            if (rand_div_int(100) < 75)
                place_object(ty, tx, false, false, OBJ_FOUND_FLOOR);
            else
                place_gold(ty, tx);
            break;
        }
    }
}

// Places one trap at most: a grid that is not free floor costs one of the six tries.
void vault_place_trap_near(int y, int x, int yd, int xd) {
    int budget = 5000;
    for (int i = 0; i < 6; i++) {
        int ty, tx;
        if (!inner_offset(y, x, yd, xd, &budget, &ty, &tx)) {
            if (cheat_room) msg_print("Warning! Could not place vault trap!");
            return;
        }
        if (!grid_is_free_floor(ty, tx)) continue;
        place_trap(ty, tx);
        return;
    }
}

void vault_scatter_traps(int y, int x, int yd, int xd, int count) {
    for (int i = 0; i < count; i++)
        vault_place_trap_near(y, x, yd, xd);
}

void vault_scatter_monsters(int y, int x, int count) {
    // Raised for this scatter only: 12 on level 10. At the end it is set to dun_level, whatever it
    // was before.
    monster_level = static_cast<s16>(dun_level + 2);
    for (int k = 0; k < count; k++)
        for (int i = 0; i < 9; i++) {
            int ty = y, tx = x;
            scatter(&ty, &tx, y, x, 1, 0);
            const cave_type* c_ptr = &cave_grid[ty][tx];
            if (!(f_info[c_ptr->feat].flags1 & FF1_FLOOR) || c_ptr->feat == FEAT_MON_TRAP || c_ptr->m_idx)
                continue;
            if (ty == player->py && tx == player->px) continue;
            // A placement does not end the tries, so a count of 1 can call this up to nine times.
            place_monster(ty, tx, true, true);
        }
    monster_level = dun_level;
}

void build_inner_cell(int x, int y) {
    place_rect_outline(y - 1, x - 1, y + 1, x + 1, feat_wall_inner, CAVE_ROOM);
    // Follows the outline because the door replaces one of its walls, beside the centre and not at
    // a corner.
    door_in_ring(y, x, 1, 1, false);
    place_floor(y, x);
}

static bool feat_is(int y, int x, int feat) {
    return in_bounds(y, x) && cave_grid[y][x].feat == feat;
}

// Needs a straight piece of outer wall with floor on both faces. The two tests ask opposite things
// of the same four neighbours, one for a horizontal wall and one for a vertical.
void add_wall_door(int x, int y) {
    if (!feat_is(y, x, feat_wall_outer)) return;
    if (grid_is_floor_xy(x, y - 1) && grid_is_floor_xy(x, y + 1) && feat_is(y, x - 1, feat_wall_outer) &&
        feat_is(y, x + 1, feat_wall_outer)) {
        place_secret_door_at(y, x);
        place_filler(y, x - 1);
        place_filler(y, x + 1);
    }
    if (feat_is(y - 1, x, feat_wall_outer) && feat_is(y + 1, x, feat_wall_outer) &&
        grid_is_floor_xy(x - 1, y) && grid_is_floor_xy(x + 1, y)) {
        place_secret_door_at(y, x);
        place_filler(y - 1, x);
        place_filler(y + 1, x);
    }
}

int distorted_distance(int y1, int x1, int y2, int x2, int h1, int h2, int h3, int h4) {
    int dy = std::abs(y2 - y1), dx = std::abs(x2 - x1);
    // The crypt's parameters keep h2 and h3 at least 1; a zero from elsewhere reads as 1.
    if (h2 == 0) h2 = 1;
    if (h3 == 0) h3 = 1;
    if (dy >= 2 * dx) return dy + dx * h1 / h2;
    if (dx >= 2 * dy) return dx + dy * h1 / h2;
    // Neither distance can be 0 here, since a 0 satisfies one of the tests above. Each division
    // drops its remainder: dy 4 and dx 4 with h3 and h4 at 1 give (4 + 4) * 1 + 5 = 13.
    return (dy * dy / (dx * h3) + dx * dx / (dy * h3)) * h4 + (dx + dy) * 128 / 181;
}

// The flood keeps its own stack: a room can reach thousands of grids.
void mark_connected_room(int x, int y, int light, int x1, int y1, int x2, int y2) {
    std::vector<std::pair<int, int>> stack;
    stack.push_back({y, x});
    while (!stack.empty()) {
        auto [cy, cx] = stack.back();
        stack.pop_back();
        if (!in_bounds_inner(cy, cx)) continue;
        cave_type* c_ptr = &cave_grid[cy][cx];
        // The room bit doubles as the visited mark, which ends the flood; grids already in a room
        // are neither changed nor crossed.
        if (c_ptr->info & CAVE_ROOM) continue;
        c_ptr->info |= CAVE_ROOM;
        if (grid_is_floor_xy(cx, cy)) {
            if (light) cave_info_add(cy, cx, CAVE_GLOW);
            for (int i = 0; i < 8; i++) {
                int ny = cy + ddy_ddd[i], nx = cx + ddx_ddd[i];
                if (nx >= x1 && nx <= x2 && ny >= y1 && ny <= y2) stack.push_back({ny, nx});
            }
            // Only floor spreads the flood; other grids are marked and stop it.
            continue;
        }
        if (c_ptr->feat == FEAT_WALL_EXTRA) {
            cave_set_feat(cy, cx, feat_wall_outer);
            // Walls glow for light 1 alone, while floor glows for any nonzero light.
            if (light == 1) cave_info_add(cy, cx, CAVE_GLOW);
        } else if (c_ptr->feat == FEAT_PERM_OUTER && light == 1) {
            cave_info_add(cy, cx, CAVE_GLOW);
        }
    }
}
