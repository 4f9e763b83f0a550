// Tunnels between rooms, and the doors at their junctions.
#include <cstdlib>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/level_fill.h"
#include "cave/level_state.h"
#include "cave/room_plan.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/dungeon_flags.h"

// Digs a tunnel from one point towards another and puts doors where corridors meet. dig_tunnel
// first walks the route and records corridor grids, pierced room walls and junctions in room_plan,
// and carves the corridor and the openings after the walk has ended. The tunnel and piercing lists
// start afresh with each call, while the junction list keeps growing over the calls.
// place_junction_doors works on one junction grid and looks for doorways among its four
// neighbours.
void set_tunnel_direction(int* dy, int* dx, int y1, int x1, int y2, int x2) {
    *dy = y2 > y1 ? 1 : (y2 < y1 ? -1 : 0);
    *dx = x2 > x1 ? 1 : (x2 < x1 ? -1 : 0);
    if (*dy && *dx) {
        if (rand_div_int(100) < 50)
            *dy = 0;
        else
            *dx = 0;
    }
}

void random_tunnel_direction(int* dy, int* dx) {
    int i = rand_div_int(4);
    *dy = ddy_ddd[i];
    *dx = ddx_ddd[i];
}

static void choose_direction(int* dy, int* dx, int y1, int x1, int y2, int x2) {
    set_tunnel_direction(dy, dx, y1, x1, y2, x2);
    // A direction drawn at random can lead away from the target, which lets a tunnel get round an
    // obstacle that the straight aim would keep running into.
    if (rand_div_int(100) < 10) random_tunnel_direction(dy, dx);
}

static bool is_fill_type(int f) {
    const dungeon_info_type* d = &d_info[current_dungeon_idx];
    return f == d->fill_type1 || f == d->fill_type2 || f == d->fill_type3;
}

static bool is_hard_stop(int f) {
    return f == FEAT_PERM_SOLID || f == FEAT_PERM_OUTER || f == FEAT_WALL_SOLID;
}

static bool is_room_outer_wall(int y, int x) {
    const cave_type* c_ptr = &cave_grid[y][x];
    // Both conditions count: the same feature without CAVE_ROOM is handled by the later cases in
    // dig_tunnel, as fill or as a junction.
    return c_ptr->feat == feat_wall_outer && (c_ptr->info & CAVE_ROOM);
}

// The pierced wall grid's room-wall neighbours become solid, so no second piercing lies beside it.
static void guard_piercing(int y, int x) {
    // The pierced grid itself is still an outer wall here and turns solid too, so the walk cannot
    // enter it again; it becomes floor when dig_tunnel carves the piercings.
    for (int yy = y - 1; yy <= y + 1; yy++)
        for (int xx = x - 1; xx <= x + 1; xx++)
            if (in_bounds(yy, xx) && is_room_outer_wall(yy, xx)) cave_set_feat(yy, xx, FEAT_WALL_SOLID);
}

void dig_tunnel(int y1, int x1, int y2, int x2, bool water) {
    room_plan_type* plan = room_plan;
    // Tunnels belong to an attempt; with no plan there is nowhere to record them.
    if (!plan) return;
    plan->tunnel_count = 0;
    plan->piercing_count = 0;
    int start_y = y1, start_x = x1;
    bool door_flag = false;
    int dy, dx;
    set_tunnel_direction(&dy, &dx, y1, x1, y2, x2);
    for (int steps = 0; (y1 != y2 || x1 != x2) && steps < 2001; steps++) {
        // About 30 of 100 steps aim anew, and a tenth of those go in a random direction, so
        // roughly 3 of 100 steps stray.
        if (rand_div_int(100) < 30) choose_direction(&dy, &dx, y1, x1, y2, x2);
        int ty = y1 + dy, tx = x1 + dx;
        // Every direction points inside from a grid strictly inside, so this ends within a few draws.
        for (int i = 0; !in_bounds_inner(ty, tx) && i < 1000; i++) {
            choose_direction(&dy, &dx, y1, x1, y2, x2);
            ty = y1 + dy;
            tx = x1 + dx;
        }
        if (!in_bounds_inner(ty, tx)) break;
        cave_type* c_ptr = &cave_grid[ty][tx];
        // The walk stays where it is but the step is counted, so a blocked tunnel ends at the step
        // bound if no new direction frees it.
        if (is_hard_stop(c_ptr->feat)) continue;
        if (is_room_outer_wall(ty, tx)) {
            // The wall is pierced straight on, so the grid behind it must be passable and must not
            // be another outer wall; otherwise the tunnel would open into a dead end or run along
            // the wall.
            int by = ty + dy, bx = tx + dx;
            if (!in_bounds(by, bx) || is_hard_stop(cave_grid[by][bx].feat) || is_room_outer_wall(by, bx))
                continue;
            y1 = ty;
            x1 = tx;
            room_plan_add(plan->piercings, &plan->piercing_count, ROOM_PLAN_PIERCINGS, y1, x1);
            guard_piercing(y1, x1);
        } else if (c_ptr->info & CAVE_ROOM) {
            y1 = ty;
            x1 = tx;
        } else if (is_fill_type(c_ptr->feat)) {
            y1 = ty;
            x1 = tx;
            // The grid keeps its fill feature until the walk is over, so a tunnel that crosses its
            // own path does not take it for a junction.
            room_plan_add(plan->tunnel_grids, &plan->tunnel_count, ROOM_PLAN_TUNNEL, y1, x1);
            door_flag = false;
        } else {
            y1 = ty;
            x1 = tx;
            // One junction is recorded for each run of open grids; the flag is cleared when the
            // walk is back in fill.
            if (!door_flag) {
                room_plan_add(plan->junctions, &plan->junction_count, ROOM_PLAN_JUNCTIONS, y1, x1);
                door_flag = true;
            }
            // Once more than 10 rows or columns from the start, the tunnel ends here in 85 of 100
            // cases, as it has joined something already open. Started at column 30, it can stop
            // from column 41 on.
            if (rand_div_int(100) >= 15 && (std::abs(y1 - start_y) > 10 || std::abs(x1 - start_x) > 10))
                break;
        }
    }
    for (int i = 0; i < plan->tunnel_count; i++) {
        int y = plan->tunnel_grids[i].y, x = plan->tunnel_grids[i].x;
        if (water)
            cave_set_feat(y, x, FEAT_SHAL_WATER);
        else
            place_floor(y, x);
    }
    for (int i = 0; i < plan->piercing_count; i++) {
        int y = plan->piercings[i].y, x = plan->piercings[i].x;
        place_floor(y, x);
        if (!(level_flags1 & DF1_NO_DOORS) && rand_div_int(100) < 25) place_random_door_at(y, x);
    }
}

int count_corridor_neighbours(int y, int x) {
    const dungeon_info_type* d = &d_info[current_dungeon_idx];
    int k = 0;
    for (int i = 0; i < 4; i++) {
        int ny = y + ddy_ddd[i], nx = x + ddx_ddd[i];
        if (!in_bounds(ny, nx)) continue;
        const cave_type* c_ptr = &cave_grid[ny][nx];
        int f = c_ptr->feat;
        if (!(f_info[f].flags1 & FF1_FLOOR) || f == FEAT_MON_TRAP || (c_ptr->info & CAVE_ROOM)) continue;
        // Doors, stairs and other features with the floor flag do not count as corridor, just the
        // dungeon's own three floor types.
        if (f != d->floor1 && f != d->floor2 && f != d->floor3) continue;
        k++;
    }
    return k;
}

static bool is_wall_at(int y, int x) {
    return in_bounds(y, x) && (f_info[cave_grid[y][x].feat].flags1 & FF1_WALL);
}

bool is_doorway_spot(int y, int x) {
    if (count_corridor_neighbours(y, x) < 2) return false;
    // A corridor bend has two corridor neighbours but no walls on opposite sides, so it gets no
    // door.
    return (is_wall_at(y - 1, x) && is_wall_at(y + 1, x)) || (is_wall_at(y, x - 1) && is_wall_at(y, x + 1));
}

void place_junction_doors(int y, int x) {
    if (level_flags1 & DF1_NO_DOORS) return;
    int cy[4], cx[4], n = 0;
    for (int i = 0; i < 4; i++) {
        int ny = y + ddy_ddd[i], nx = x + ddx_ddd[i];
        if (!in_bounds_inner(ny, nx)) continue;
        const cave_type* c_ptr = &cave_grid[ny][nx];
        if ((f_info[c_ptr->feat].flags1 & FF1_WALL) || (c_ptr->info & CAVE_ROOM)) continue;
        if (!is_doorway_spot(ny, nx)) continue;
        // All candidates are collected before a door is placed, because a new door would change
        // the neighbour counts of the others.
        cy[n] = ny;
        cx[n++] = nx;
    }
    if (!n) return;
    if (rand_div_int(100) < 75) {
        for (int i = 0; i < n; i++)
            if (rand_div_int(100) < 90) place_random_door_at(cy[i], cx[i]);
        return;
    }
    if (n == 4) {
        // The two draws are equal in one case of four, and then a single secret door is placed.
        int a = rand_div_int(4), b = rand_div_int(4);
        place_secret_door_at(cy[a], cx[a]);
        if (b != a) place_secret_door_at(cy[b], cx[b]);
    } else if (n >= 2) {
        int a = rand_div_int(n);
        place_secret_door_at(cy[a], cx[a]);
    } else {
        place_secret_door_at(cy[0], cx[0]);
    }
}
