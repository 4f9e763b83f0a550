// Placing the player on a new level, and the edge entrance of flat levels.
#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/level_fill.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "cave/dungeon_flags.h"
#include "gamedata/options.h"
#include "player/player_type.h"

// Attempts at an edge entrance before the level is given up as having none.
#define EDGE_ENTRANCE_TRIES 10000

static bool is_way_stair(int y, int x) {
    if (!in_bounds(y, x)) return false;
    int f = cave_grid[y][x].feat;
    return f == FEAT_WAY_MORE || f == FEAT_WAY_LESS;
}

static bool is_room_grid(int y, int x) {
    return in_bounds(y, x) && (cave_grid[y][x].info & CAVE_ROOM);
}

// One walk from a random edge grid inward; true with the recorded grids turned to floor.
static bool try_edge_entrance(int* out_y, int* out_x) {
    int y, x, dy = 0, dx = 0;
    int r = rand_div_int(cur_hgt + cur_wid);
    if (r < cur_hgt) {
        y = 1 + rand_div_int(cur_hgt - 2);
        x = rand_div_int(2) * (cur_wid - 3) + 1;
        dx = x == 1 ? 1 : -1;
    } else {
        x = 1 + rand_div_int(cur_wid - 2);
        y = rand_div_int(2) * (cur_hgt - 3) + 1;
        dy = y == 1 ? 1 : -1;
    }
    // The side steps are across the walk.
    int sy = dx, sx = dy;
    const cave_type* start = &cave_grid[y][x];
    u32 sflags = f_info[start->feat].flags1;
    if (start->info & CAVE_ICKY) return false;
    if ((sflags & FF1_PERMANENT) && (sflags & FF1_FLOOR)) return false;
    if ((start->info & CAVE_ROOM) && start->feat == feat_wall_outer) return false;
    if (is_way_stair(y + dy, x + dx) || is_way_stair(y + sy, x + sx) || is_way_stair(y - sy, x - sx))
        return false;

    static int rec_y[MAX_HGT + MAX_WID + 4], rec_x[MAX_HGT + MAX_WID + 4];
    int rec_n = 0;
    int cy = y, cx = x;
    bool success = false;
    while (in_bounds_inner(cy, cx) && rec_n < MAX_HGT + MAX_WID) {
        int ny = cy + dy, nx = cx + dx;
        if (grid_is_dungeon_floor(ny, nx) || grid_is_dungeon_floor(cy + sy, cx + sx) ||
            grid_is_dungeon_floor(cy - sy, cx - sx)) {
            success = true;
            break;
        }
        if (!in_bounds(ny, nx)) break;
        int nf = cave_grid[ny][nx].feat;
        if (nf == FEAT_PERM_OUTER) {
            success = true;
            break;
        }
        if (nf == FEAT_PERM_SOLID) break;
        if (cave_grid[ny][nx].info & CAVE_ROOM) {
            bool left = is_room_grid(ny + sy, nx + sx), right = is_room_grid(ny - sy, nx - sx);
            if (left != right) {
                int side = left ? 1 : -1;
                rec_y[rec_n] = cy + side * sy, rec_x[rec_n++] = cx + side * sx;
                rec_y[rec_n] = cy + side * sy + dy, rec_x[rec_n++] = cx + side * sx + dx;
            } else {
                rec_y[rec_n] = ny, rec_x[rec_n++] = nx;
            }
            success = true;
            break;
        }
        rec_y[rec_n] = ny, rec_x[rec_n++] = nx;
        cy = ny, cx = nx;
    }
    if (!success) return false;
    for (int i = 0; i < rec_n; i++)
        if (in_bounds_inner(rec_y[i], rec_x[i])) place_floor(rec_y[i], rec_x[i]);
    *out_y = y;
    *out_x = x;
    return true;
}

bool find_edge_entrance(int* y, int* x) {
    // The walk can fail on every try (a level whose open ground no edge reaches), so the tries are bounded.
    for (int i = 0; i < EDGE_ENTRANCE_TRIES; i++)
        if (try_edge_entrance(y, x)) return true;
    return false;
}

static bool player_spot_ok(int y, int x) {
    return grid_is_free_floor(y, x) && !(cave_grid[y][x].info & CAVE_ICKY);
}

bool new_player_spot(int no_stairs) {
    int y = 0, x = 0;
    if (level_flags1 & DF1_FLAT) {
        if (!find_edge_entrance(&y, &x)) return false;
    } else {
        bool found = false;
        // Each try draws a row and a column; a level with no free floor takes every try, so the two
        // divisors are worked out once (the same numbers as rand_div_int).
        const rand_divisor rows = rand_div_prepare(cur_hgt - 2), cols = rand_div_prepare(cur_wid - 2);
        // The 5,000th draw would be accepted too late: 4,999 tries.
        for (int i = 0; i < 4999 && !found; i++) {
            y = 1 + rand_div_draw(rows);
            x = 1 + rand_div_draw(cols);
            found = player_spot_ok(y, x);
        }
        if (!found) return false;
    }
    player->py = static_cast<s16>(y);
    player->px = static_cast<s16>(x);
    bool quest_here = get_level_quest(dun_level) != 0;
    if (dungeon_stair && !(level_flags2 & DF2_NO_STAIR) && dun_level && !no_stairs &&
        !(quest_here && old_dun_level >= dun_level)) {
        bool came_down = old_dun_level < dun_level;
        if (came_down)
            place_up_stair_at(y, x);
        else
            place_down_stair_at(y, x);
        if (level_flags1 & DF1_FLAT) cave_set_feat(y, x, came_down ? FEAT_WAY_LESS : FEAT_WAY_MORE);
    }
    return true;
}
