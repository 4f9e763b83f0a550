// Scattering features and things over the level, the single feature placers and the doors.
#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/level_fill.h"
#include "cave/level_state.h"
#include "cave/trap_place.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "objects/object_flags.h"
#include "objects/object_make.h"
#include "objects/object_type.h"

// Scatters rubble, traps, treasure, altars, gates and fountains over random grids, and gives other
// generators the same features and doors for a grid of their choice. The scatter loop tests a
// drawn grid before handing it on. The feature and door placers here write straight to the grid
// they are given, so a direct caller must pass one that lies on the level and may be overwritten.
#define FOUNTAIN_CANDIDATES 82
#define FEAT_ALTAR_PLACED 164

bool grid_is_free_floor(int y, int x) {
    if (!in_bounds(y, x)) return false;
    const cave_type* c_ptr = &cave_grid[y][x];
    u32 flags = f_info[c_ptr->feat].flags1;
    return (flags & FF1_FLOOR) && !(flags & FF1_PERMANENT) && c_ptr->feat != FEAT_MON_TRAP && !c_ptr->o_idx &&
           !c_ptr->m_idx;
}

bool grid_is_dungeon_floor(int y, int x) {
    if (!in_bounds(y, x)) return false;
    const dungeon_info_type* d = &d_info[current_dungeon_idx];
    int f = cave_grid[y][x].feat;
    return f == d->floor1 || f == d->floor2 || f == d->floor3;
}

bool grid_is_floor_xy(int x, int y) {
    if (!in_bounds_inner(y, x)) return false;
    return (f_info[cave_grid[y][x].feat].flags1 & FF1_FLOOR) != 0;
}

// Any code other than the corridor and room ones, ALLOC_SET_BOTH included, accepts every free
// floor grid.
static bool scatter_spot_matches(int where, int y, int x) {
    if (!grid_is_free_floor(y, x)) return false;
    bool room = (cave_grid[y][x].info & CAVE_ROOM) != 0;
    if (where == ALLOC_SET_CORR) return !room;
    if (where == ALLOC_SET_ROOM) return room;
    return true;
}

static void scatter_one(int what, int y, int x) {
    switch (what) {
    case ALLOC_TYP_RUBBLE:
        place_rubble_at(y, x);
        break;
    case ALLOC_TYP_TRAP:
        place_trap(y, x);
        break;
    case ALLOC_TYP_GOLD:
        place_gold(y, x);
        break;
    case ALLOC_TYP_OBJECT:
        place_object(y, x, false, false, OBJ_FOUND_FLOOR);
        break;
    case ALLOC_TYP_ALTAR:
        place_altar_at(y, x);
        break;
    case ALLOC_TYP_BETWEEN:
        place_gate_pair(y, x);
        break;
    case ALLOC_TYP_FOUNTAIN:
        place_fountain_at(y, x);
        break;
    default:
        break;
    }
}

// The 5000 draws are shared by the whole call, not granted per item, so a scarce kind of grid can
// end the call with only part of count done. An item counts once its grid is found, even if the
// placer then leaves the grid as it was, as the altar placer usually does.
void scatter_features(int where, int what, int count) {
    int budget = 5000;
    for (int k = 0; k < count; k++) {
        bool found = false;
        int y = 0, x = 0;
        while (!found && budget > 0) {
            budget--;
            y = rand_div_int(cur_hgt);
            x = rand_div_int(cur_wid);
            found = scatter_spot_matches(where, y, x);
        }
        if (!found) {
            if (cheat_room) msg_printf("Warning! Could not place object, type : %d!", what);
            return;
        }
        scatter_one(what, y, x);
    }
}

void place_rubble_at(int y, int x) {
    cave_set_feat(y, x, FEAT_RUBBLE);
}

void place_altar_at(int y, int x) {
    // Draws 0 to 9 out of 100 pass, so one call in ten makes an altar.
    if (rand_div_int(100) <= 9) cave_set_feat(y, x, FEAT_ALTAR_PLACED);
}

// Gathers the potions allowed at this depth that carry TR4_FOUNTAIN and picks one evenly. With no
// candidate the grid stays unchanged.
void place_fountain_at(int y, int x) {
    int candidates[FOUNTAIN_CANDIDATES];
    int n = 0;
    for (int k = 1; k < max_k_idx && n < FOUNTAIN_CANDIDATES; k++) {
        const object_kind* k_ptr = &k_info[k];
        if (k_ptr->tval != TV_POTION && k_ptr->tval != TV_POTION2) continue;
        if (k_ptr->level > dun_level || !(k_ptr->flags4 & TR4_FOUNTAIN)) continue;
        // Both potion kinds share one number: a TV_POTION2 sval is shifted by 63, so sval 5 is
        // stored as 68. Code reading special must undo the same shift.
        candidates[n++] = k_ptr->tval == TV_POTION ? k_ptr->sval : k_ptr->sval + 63;
    }
    if (!n) return;
    cave_type* c_ptr = &cave_grid[y][x];
    // Rolls 1 to 29 give an empty fountain, 29 in 100. It still gets its potion in special; only
    // special2 is 0 instead of the 3d4 roll.
    if (1 + rand_div_int(100) < 30) {
        cave_set_feat(y, x, FEAT_EMPTY_FOUNTAIN);
        c_ptr->special2 = 0;
    } else {
        cave_set_feat(y, x, FEAT_FOUNTAIN);
        c_ptr->special2 = static_cast<s16>(damroll(3, 4));
    }
    c_ptr->special = static_cast<s16>(candidates[rand_div_int(n)]);
}

void place_gate_pair(int y, int x) {
    // The first grid qualifies only when free floor; the bound keeps a level without any free floor from
    // searching for ever, leaving the pair unmade.
    int y2 = -1, x2 = -1;
    // The far end is found before either grid changes, so a failed search leaves no single gate
    // behind.
    for (int i = 0; i < 10000; i++) {
        int ty = rand_div_int(cur_hgt), tx = rand_div_int(cur_wid);
        if (grid_is_free_floor(ty, tx)) {
            y2 = ty;
            x2 = tx;
            break;
        }
    }
    if (y2 < 0) return;
    cave_set_feat(y, x, FEAT_BETWEEN);
    // Each end stores the other as row * 256 + column: row 10, column 20 becomes 2580, and
    // division by 256 gives back 10 with remainder 20. Columns must stay below 256 for this to
    // work.
    cave_grid[y][x].special = static_cast<s16>(y2 * 256 + x2);
    cave_set_feat(y2, x2, FEAT_BETWEEN);
    cave_grid[y2][x2].special = static_cast<s16>(y * 256 + x);
}

void place_locked_door_at(int y, int x) {
    cave_set_feat(y, x, FEAT_DOOR_HEAD + 1 + rand_div_int(7));
}

static bool all_orthogonal_room(int y, int x) {
    for (int i = 0; i < 4; i++) {
        int ny = y + ddy_ddd[i], nx = x + ddx_ddd[i];
        if (!in_bounds(ny, nx) || !(cave_grid[ny][nx].info & CAVE_ROOM)) return false;
    }
    return true;
}

// The door borrows the look of the wall around it: the inner wall on CAVE_ICKY grids, inner or
// outer wall in rooms depending on whether all four orthogonal neighbours are room grids too, and
// a random pick from the filler mix elsewhere.
void place_secret_door_at(int y, int x) {
    cave_type* c_ptr = &cave_grid[y][x];
    int mimic;
    if (c_ptr->info & CAVE_ICKY)
        mimic = FEAT_WALL_INNER;
    else if (c_ptr->info & CAVE_ROOM)
        mimic = all_orthogonal_room(y, x) ? feat_wall_inner : feat_wall_outer;
    else
        mimic = filler_mix[rand_div_int(MIX_SIZE)];
    c_ptr->mimic = static_cast<byte>(mimic);
    cave_set_feat(y, x, FEAT_SECRET);
}

void place_random_door_at(int y, int x) {
    // Out of 1000: 300 open, 100 broken, 200 secret, 300 plain FEAT_DOOR_HEAD, 99 locked, and only
    // the draw 999 reaches the last eight door features.
    int r = rand_div_int(1000);
    if (r < 300)
        cave_set_feat(y, x, FEAT_OPEN);
    else if (r < 400)
        cave_set_feat(y, x, FEAT_BROKEN);
    else if (r < 600)
        place_secret_door_at(y, x);
    else if (r < 900)
        cave_set_feat(y, x, FEAT_DOOR_HEAD);
    else if (r < 999)
        place_locked_door_at(y, x);
    else
        cave_set_feat(y, x, FEAT_DOOR_HEAD + 8 + rand_div_int(8));
}

// Corners belong to two sides but are written once. The rectangle may hang over the level's edge,
// where grids are skipped; swapped corners draw nothing.
void place_rect_outline(int y1, int x1, int y2, int x2, int feature, int info) {
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) {
            if (y != y1 && y != y2 && x != x1 && x != x2) continue;
            if (!in_bounds(y, x)) continue;
            cave_set_feat(y, x, feature);
            cave_info_add(y, x, static_cast<u16>(info));
        }
}
