// Levels that change while they are played: the automaton step, and the grids the growing rock spares
// so that nobody is walled in.
#include "cave/cellular.h"

#include <cstdlib>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/way_off.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// One walk from the player to his nearest way off, left open for the whole step.
bool kept_open[MAX_HGT][MAX_WID];

// The player is on the level once he stands inside it; while a level is built he is not.
bool player_on_level() {
    return in_bounds_inner(player->py, player->px);
}

// Staircases, doors and the other features a player notices are left as they stand: the rock that
// grows over an evolving level would otherwise bury its only ways off.
bool grid_may_evolve(int y, int x) {
    const cave_type* c_ptr = &cave_grid[y][x];
    if (f_info[c_ptr->feat].flags1 & (FF1_PERMANENT | FF1_NOTICE)) return false;
    if (c_ptr->o_idx || c_ptr->m_idx) return false;
    return !(y == player->py && x == player->px);
}

bool grid_is_wall(int y, int x) {
    return (f_info[cave_grid[y][x].feat].flags1 & FF1_WALL) != 0;
}

bool grid_is_open(int y, int x) {
    return !(f_info[cave_grid[y][x].feat].flags1 & FF1_NO_WALK);
}

// Whether the grid at (y, x) has an open neighbour other than (not_y, not_x).
bool other_open_neighbour(int y, int x, int not_y, int not_x) {
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            int ny = y + dy, nx = x + dx;
            if ((!dy && !dx) || (ny == not_y && nx == not_x) || !in_bounds(ny, nx)) continue;
            if (grid_is_open(ny, nx)) return true;
        }
    return false;
}

// A monster or a staircase beside (y, x) that would lose its last open neighbour.
bool fill_shuts_in_a_neighbour(int y, int x) {
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            int ny = y + dy, nx = x + dx;
            if ((!dy && !dx) || !in_bounds(ny, nx)) continue;
            const cave_type& n = cave_grid[ny][nx];
            if (!n.m_idx && !feat_is_way_off(n.feat)) continue;
            if (!other_open_neighbour(ny, nx, y, x)) return true;
        }
    return false;
}

// Rock may grow on a grid unless it stands next to the player, lies on his walk to a way off, or
// closes the last way out of a monster or a staircase.
bool grid_may_fill(int y, int x) {
    if (player_on_level() && std::abs(y - player->py) <= 1 && std::abs(x - player->px) <= 1) return false;
    if (kept_open[y][x]) return false;
    return !fill_shuts_in_a_neighbour(y, x);
}

void mutate_level() {
    int walls = 0, floors = 0;
    for (int y = 1; y < cur_hgt - 1; y++)
        for (int x = 1; x < cur_wid - 1; x++) {
            u32 flags = f_info[cave_grid[y][x].feat].flags1;
            walls += (flags & FF1_WALL) != 0;
            floors += (flags & FF1_FLOOR) != 0;
        }
    for (int y = 1; y < cur_hgt - 1; y++)
        for (int x = 1; x < cur_wid - 1; x++) {
            if (!grid_may_evolve(y, x) || rand_div_int(100) >= 7) continue;
            if (floors < walls)
                place_floor(y, x);
            else if (grid_may_fill(y, x))
                place_filler(y, x);
        }
}

} // namespace

void evolve_level(bool noise) {
    if (player_on_level())
        mark_walk_to_way_off(kept_open);
    else
        std::memset(kept_open, 0, sizeof kept_open);
    if (noise) mutate_level();
    // The wall bits of the level, kept up to date as grids change, so each count reads the grids as
    // already changed in this pass without looking up eight features per grid.
    static byte walls_at[MAX_HGT][MAX_WID];
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            walls_at[y][x] = grid_is_wall(y, x);
    for (int x = 1; x < cur_wid - 1; x++)
        for (int y = 1; y < cur_hgt - 1; y++) {
            if (!grid_may_evolve(y, x)) continue;
            int walls = walls_at[y - 1][x - 1] + walls_at[y - 1][x] + walls_at[y - 1][x + 1] +
                        walls_at[y][x - 1] + walls_at[y][x + 1] + walls_at[y + 1][x - 1] +
                        walls_at[y + 1][x] + walls_at[y + 1][x + 1];
            bool wall = walls_at[y][x];
            if (walls == 4 || walls == 5) {
                if (!wall && grid_may_fill(y, x)) place_filler(y, x);
            } else if (walls != 6) {
                if (wall) place_floor(y, x);
            }
            walls_at[y][x] = grid_is_wall(y, x);
        }
    player->update |= PU_VIEW | PU_MON_LITE | PU_MONSTERS | PU_FLOW;
}
