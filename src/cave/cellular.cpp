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

// What a step asks of every grid's neighbours, one byte each and kept up to date as grids change, so
// that the counts and the fill checks read the level as already changed in this step without looking up
// the feature table eight times a grid: its walls, its open grids, and the grids (a monster, a way off)
// that must keep an open neighbour; and whether the step may change the grid at all.
byte walls_at[MAX_HGT][MAX_WID];
byte open_at[MAX_HGT][MAX_WID];
byte needs_way_out_at[MAX_HGT][MAX_WID];
byte may_evolve_at[MAX_HGT][MAX_WID];

// Those facts of each feature, and whether it stands (below), taken from the feature table once a step.
enum : byte { FEATURE_WALL = 1, FEATURE_OPEN = 2, FEATURE_WAY_OFF = 4, FEATURE_STANDS = 8 };
byte feature_facts[256];

void note_features() {
    std::memset(feature_facts, 0, sizeof feature_facts);
    for (int f = 0; f < max_f_idx && f < 256; f++) {
        u32 flags = f_info[f].flags1;
        byte facts = 0;
        if (flags & FF1_WALL) facts |= FEATURE_WALL;
        if (!(flags & FF1_NO_WALK)) facts |= FEATURE_OPEN;
        if (feat_is_way_off(f)) facts |= FEATURE_WAY_OFF;
        if (flags & (FF1_PERMANENT | FF1_NOTICE)) facts |= FEATURE_STANDS;
        feature_facts[f] = facts;
    }
}

inline void note_grid_of(const cave_type& c, int y, int x, bool player_here) {
    byte facts = feature_facts[c.feat];
    walls_at[y][x] = (facts & FEATURE_WALL) != 0;
    open_at[y][x] = (facts & FEATURE_OPEN) != 0;
    needs_way_out_at[y][x] = c.m_idx || (facts & FEATURE_WAY_OFF);
    may_evolve_at[y][x] = !(facts & FEATURE_STANDS) && !c.o_idx && !c.m_idx && !player_here;
}

void note_grid(int y, int x) {
    note_grid_of(cave_grid[y][x], y, x, y == player->py && x == player->px);
}

void note_level() {
    note_features();
    const int py = player->py, px = player->px;
    for (int y = 0; y < cur_hgt; y++) {
        const cave_type* row = cave_grid[y];
        for (int x = 0; x < cur_wid; x++)
            note_grid_of(row[x], y, x, y == py && x == px);
    }
}

// Staircases, doors and the other features a player notices are left as they stand: the rock that
// grows over an evolving level would otherwise bury its only ways off. Nor does it take a grid with
// objects, a monster or the player (the plane above holds the answer).
bool grid_may_evolve(int y, int x) {
    return may_evolve_at[y][x];
}

// Whether the grid at (y, x) has an open neighbour other than (not_y, not_x).
bool other_open_neighbour(int y, int x, int not_y, int not_x) {
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            int ny = y + dy, nx = x + dx;
            if ((!dy && !dx) || (ny == not_y && nx == not_x) || !in_bounds(ny, nx)) continue;
            if (open_at[ny][nx]) return true;
        }
    return false;
}

// Whether any of the nine grids around and at (y, x), all on the level, needs a way out: most grids
// have no such neighbour, and this answers for them from three rows without a branch on each.
bool way_out_needed_near(int y, int x) {
    const byte* rows[3] = {needs_way_out_at[y - 1] + x - 1, needs_way_out_at[y] + x - 1,
                           needs_way_out_at[y + 1] + x - 1};
    int any = 0;
    for (const byte* row : rows)
        any |= row[0] | row[1] | row[2];
    return any != 0;
}

// A monster or a staircase beside (y, x) that would lose its last open neighbour.
bool fill_shuts_in_a_neighbour(int y, int x) {
    if (in_bounds_inner(y, x) && !way_out_needed_near(y, x)) return false;
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) {
            int ny = y + dy, nx = x + dx;
            if ((!dy && !dx) || !in_bounds(ny, nx)) continue;
            if (!needs_way_out_at[ny][nx]) continue;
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
            if (!grid_may_evolve(y, x) || rand_div_fixed<100>() >= 7) continue;
            if (floors < walls)
                place_floor(y, x);
            else if (grid_may_fill(y, x))
                place_filler(y, x);
            else
                continue;
            note_grid(y, x);
        }
}

// The player's walk to his nearest way off over the level as it now stands.
void note_walk() {
    if (player_on_level())
        mark_walk_to_way_off(kept_open);
    else
        std::memset(kept_open, 0, sizeof kept_open);
}

// The walls among the three grids of row y centred on column x.
inline int walls_across(int y, int x) {
    return walls_at[y][x - 1] + walls_at[y][x] + walls_at[y][x + 1];
}

// A grid with 4 or 5 walls around it fills, a wall with other than 6 opens. Column by column, each
// grid seeing the changes made before it. Going down a column, the walls of the three rows around a
// grid are carried over from the grid above, so each grid looks at one new row; a change corrects its
// own row's count. Which grids are candidates is worked out without a branch first: after the first
// step most grids stay as they are, and a branch on each fact would be guessed wrong at every
// irregular grid.
void evolve_step() {
    for (int x = 1; x < cur_wid - 1; x++) {
        int above = walls_across(0, x), here = walls_across(1, x);
        for (int y = 1; y < cur_hgt - 1; y++) {
            const int below = walls_across(y + 1, x);
            const int wall = walls_at[y][x];
            const int walls = above + here + below - wall;
            bool fill = (walls == 4) | (walls == 5);
            bool candidate = grid_may_evolve(y, x) & (fill ? !wall : (walls != 6) & (wall != 0));
            if (candidate && (!fill || grid_may_fill(y, x))) {
                if (fill)
                    place_filler(y, x);
                else
                    place_floor(y, x);
                note_grid(y, x);
                here += walls_at[y][x] - wall;
            }
            above = here;
            here = below;
        }
    }
    player->update |= PU_VIEW | PU_MON_LITE | PU_MONSTERS | PU_FLOW;
}

} // namespace

void evolve_level(bool noise) {
    note_walk();
    note_level();
    if (noise) mutate_level();
    evolve_step();
}

// Nothing but the steps changes a level being built, and each change is noted as it is made, so the
// facts taken before the first step still hold at the next. The walk is taken again at each step: a
// player still standing where the last level left him counts as on this one, and his walk follows the
// grids each step changes.
void evolve_new_level(int steps) {
    if (steps <= 0) return;
    note_level();
    for (int i = 0; i < steps; i++) {
        note_walk();
        evolve_step();
    }
}
