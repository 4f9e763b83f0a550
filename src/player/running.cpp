// Running: the choice of each next step along corridors and through rooms, and where a run stops.
#include "player/running.h"

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/features.h"
#include "cave/view_plane.h"
#include "foundation/command_reader.h"
#include "foundation/messages.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "interface/target.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "player/movement.h"
#include "player/pending_work.h"
#include "player/player_type.h"

// Drives a run one grid at a time. do_cmd_run sets the step limit and hands the chosen direction
// to run_step, which lets run_start set up the shared headings and wall flags. A later call to
// run_step with direction 0 goes through run_should_stop instead, which either ends the run or
// picks the next heading from the grids around the player. The last heading centres that scan and
// can differ from the heading actually stepped.
s16 running;
int run_heading = 0, run_last_heading = 0;
bool run_in_open = false, run_left_wall = false, run_right_wall = false;

namespace {

// The eight directions in turning order, twice over; cycle[index[d] - 1] is 45° right of d, + 1 left.
const int cycle[17] = {1, 2, 3, 6, 9, 8, 7, 4, 1, 2, 3, 6, 9, 8, 7, 4, 1};
// These positions run from 4 to 11, so offsets of up to four back and five forward stay inside the
// 17 entries of cycle. Entries 0 and 5 are fillers, not directions.
const int cycle_index[10] = {0, 8, 9, 10, 7, 0, 11, 6, 5, 4};

bool diagonal(int d) {
    return d == 1 || d == 3 || d == 7 || d == 9;
}

bool levitates() {
    return player->ffall || player->fly;
}

bool fireproof() {
    return player->invuln || player->immune_fire;
}

// CAVE_TRDT makes any grid count as a wall, whatever its feature. Otherwise an unmarked grid is
// not a wall, so a run may head into the unknown, and levitation or fire protection opens the
// terrain it makes passable.
bool run_wall_grid(const cave_type& c) {
    if (c.info & CAVE_TRDT) return true;
    if ((c.feat == FEAT_DARK_PIT || c.feat == FEAT_ICE || c.feat == FEAT_DEEP_WATER) && levitates()) return false;
    if ((c.feat == FEAT_SHAL_LAVA || c.feat == FEAT_DEEP_LAVA) && fireproof()) return false;
    return (c.info & CAVE_MARK) && !(f_info[c.feat].flags1 & FF1_CAN_RUN);
}

// TRUE means a known feature does not stop the run by itself; options decide for doors and stairs,
// and the player's state decides for water, ice and lava.
bool ignored_while_running(int feat) {
    switch (feat) {
    case FEAT_OPEN:
    case FEAT_BROKEN: return find_ignore_doors;
    case FEAT_LESS:
    case FEAT_MORE:
    case FEAT_QUEST_ENTER:
    case FEAT_QUEST_EXIT:
    case FEAT_QUEST_DOWN:
    case FEAT_QUEST_UP:
    case FEAT_SHAFT_DOWN:
    case FEAT_SHAFT_UP:
    case FEAT_BETWEEN:
    case FEAT_BETWEEN2:
    case FEAT_WAY_MORE:
    case FEAT_WAY_LESS: return find_ignore_stairs;
    case FEAT_ICE:
    case FEAT_DEEP_WATER: return levitates();
    case FEAT_SHAL_LAVA:
    case FEAT_DEEP_LAVA: return fireproof();
    default: return (f_info[feat].flags1 & FF1_DONT_NOTICE_RUNNING) != 0;
    }
}

bool open_floor(const cave_type& c) {
    return (f_info[c.feat].flags1 & FF1_FLOOR) && c.feat != FEAT_MON_TRAP;
}

bool seen_object_on(const cave_type& c) {
    for (s16 o_idx = c.o_idx; o_idx; o_idx = o_list[o_idx].next_o_idx)
        if (o_list[o_idx].marked) return true;
    return false;
}

} // namespace

bool run_sees_wall(int d, int y, int x) {
    y += ddy[d];
    x += ddx[d];
    if (!in_bounds(y, x)) return false;
    return run_wall_grid(cave_grid[y][x]);
}

bool run_sees_nothing(int d, int y, int x) {
    y += ddy[d];
    x += ddx[d];
    if (!in_bounds(y, x)) return true;
    const cave_type& c = cave_grid[y][x];
    if (c.info & CAVE_MARK) return false;
    // An unmarked grid can still be known: plain floor in view counts as seen even though it was
    // never marked.
    return !(cave_seen(y, x) && open_floor(c));
}

void run_start(int dir) {
    run_heading = run_last_heading = dir;
    run_in_open = true;
    run_left_wall = run_right_wall = false;
    int i = cycle_index[dir];
    int py = player->py, px = player->px;
    int ny = py + ddy[dir], nx = px + ddx[dir];
    bool short_left = false, short_right = false, deep_left = false, deep_right = false;
    // Each side is tested next to the player first ("short") and, failing that, next to the
    // following grid ("deep"). For direction 6, left is 9 and right is 3.
    if (run_sees_wall(cycle[i + 1], py, px)) {
        run_left_wall = short_left = true;
    } else if (run_sees_wall(cycle[i + 1], ny, nx)) {
        run_left_wall = deep_left = true;
    }
    if (run_sees_wall(cycle[i - 1], py, px)) {
        run_right_wall = short_right = true;
    } else if (run_sees_wall(cycle[i - 1], ny, nx)) {
        run_right_wall = deep_right = true;
    }
    // Without walls on both sides this is a run in the open; with both it is a corridor, and the
    // code below may turn the last heading towards an expected bend.
    if (!(run_left_wall && run_right_wall)) return;
    run_in_open = false;
    if (diagonal(dir)) {
        if (deep_left && !deep_right) run_last_heading = cycle[i - 1];
        else if (deep_right && !deep_left) run_last_heading = cycle[i + 1];
    } else if (run_sees_wall(cycle[i], ny, nx)) {
        // The corridor is blocked two grids ahead. Running 6 with a near wall only on the left
        // sets the last heading to 2, so the next scan looks at 3, 2 and 1, where the bend should
        // be.
        if (short_left && !short_right) run_last_heading = cycle[i - 2];
        else if (short_right && !short_left) run_last_heading = cycle[i + 2];
    }
}

bool run_should_stop() {
    int prev = run_last_heading;
    // A straight step brings three new neighbours next to the player and a diagonal step five, so
    // the scan reaches one or two places to each side of the last heading.
    int max = diagonal(prev) ? 2 : 1;
    int option = 0, option2 = 0, check = 0;
    int py = player->py, px = player->px;
    int base = cycle_index[prev];
    for (int i = -max; i <= max; i++) {
        int new_dir = cycle[base + i];
        int y = py + ddy[new_dir], x = px + ddx[new_dir];
        if (!in_bounds(y, x)) continue;
        const cave_type& c = cave_grid[y][x];
        if (c.m_idx && m_list[c.m_idx].ml) return true;
        if (seen_object_on(c)) return true;
        bool known = false;
        if (c.info & CAVE_MARK) {
            bool notice = !ignored_while_running(c.feat) || (c.info & CAVE_TRDT);
            if (notice) return true;
            known = true;
        }
        if (c.info & CAVE_TRDT) return true;
        // Unknown grids count as possible ways on, just like open floor. In the open they need no
        // choice, since the heading stays fixed.
        if (!known || open_floor(c)) {
            if (run_in_open) continue;
            // Two ways are accepted only when they are neighbours in the cycle; a third, or a gap
            // between them, is a junction and stops the run. The pair is sorted so that option is
            // the straight one and option2 the diagonal, with check the diagonal on option's other
            // side. With last heading 6 and both 3 and 6 open, option is 6, option2 is 3 and check
            // is 9.
            if (!option) {
                option = new_dir;
            } else if (option2 || option != cycle[base + i - 1]) {
                return true;
            } else if (diagonal(new_dir)) {
                check = cycle[base + i - 2];
                option2 = new_dir;
            } else {
                check = cycle[base + i + 1];
                option2 = option;
                option = new_dir;
            }
        } else if (run_in_open) {
            if (i < 0) run_right_wall = true;
            else if (i > 0) run_left_wall = true;
        }
    }

    // The negative offsets are the right side and the positive ones the left. The run ends when a
    // side whose wall flag is set shows a gap, or when a wall shows on one side while the other
    // side's flag is set.
    if (run_in_open) {
        for (int i = -max; i < 0; i++) {
            bool wall = run_wall_grid(cave_grid[py + ddy[cycle[base + i]]][px + ddx[cycle[base + i]]]);
            if ((!wall && run_right_wall) || (wall && run_left_wall)) return true;
        }
        for (int i = max; i > 0; i--) {
            bool wall = run_wall_grid(cave_grid[py + ddy[cycle[base + i]]][px + ddx[cycle[base + i]]]);
            if ((!wall && run_left_wall) || (wall && run_right_wall)) return true;
        }
    } else {
        if (!option) return true;
        if (!option2) {
            run_heading = run_last_heading = option;
        } else if (find_examine && !find_cut) {
            // Stepping straight while remembering the diagonal makes the next scan centre on the
            // diagonal, so the corner is walked round rather than cut.
            run_heading = option;
            run_last_heading = option2;
        } else {
            // Seen from the straight grid, walls both ahead and towards check mean the two ways
            // are one bend rather than a fork. With find_cut the bend is taken diagonally.
            int ry = py + ddy[option], rx = px + ddx[option];
            if (run_sees_wall(option, ry, rx) && run_sees_wall(check, ry, rx)) {
                if (find_cut) {
                    run_heading = run_last_heading = option2;
                } else {
                    run_heading = option;
                    run_last_heading = option2;
                }
            } else if (find_examine && run_sees_nothing(option, ry, rx) && run_sees_nothing(option2, ry, rx)) {
                // Nothing is known beyond the straight grid in either direction, so one more step
                // is taken to find out whether this is a bend or a fork.
                run_heading = option;
                run_last_heading = option2;
            } else {
                return true;
            }
        }
    }
    // The options also admit unmarked grids, and the open case keeps its old heading, so the
    // chosen step is still tested against walls.
    return run_sees_wall(run_heading, py, px);
}

void run_step(int dir) {
    if (dir) {
        int y = player->py + ddy[dir], x = player->px + ddx[dir];
        // Trees count as a possible start even where they would stop a run as a wall.
        if (run_sees_wall(dir, player->py, player->px) && !(in_bounds(y, x) && cave_grid[y][x].feat == FEAT_TREES)) {
            msg_print("You cannot run in that direction.");
            disturb(0, 0);
            return;
        }
        player->update |= PU_TORCH;
        run_start(dir);
    } else if (run_should_stop()) {
        disturb(0, 0);
        return;
    }
    if (--running <= 0) return;
    energy_use = 100;
    move_player(run_heading, always_pickup, true, true);
}

void do_cmd_run() {
    if (player->immovable) return;
    if (player->confused) {
        msg_print("You are too confused!");
    } else {
        int dir;
        if (get_rep_dir(&dir)) {
            // A typed repeat count limits the run; without one the limit is 1000.
            running = command_count ? command_count : 1000;
            run_step(dir);
        }
    }
    player->window |= PW_OVERHEAD;
}
