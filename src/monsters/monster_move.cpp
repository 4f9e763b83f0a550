// Where a monster wants to go.
#include "monsters/monster_move.h"

#include <cstdlib>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/line_of_sight.h"
#include "cave/straight_path.h"
#include "cave/view_plane.h"
#include "foundation/hooks.h"
#include "gamedata/cave_info.h"
#include "foundation/random.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_sides.h"
#include "monsters/monster_turn.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/player_type.h"

namespace {

// The direction table: first, then the side test's two orders.
struct direction_row {
    // Directions are keypad digits, with 8 up and 6 right; this one is tried before the four
    // alternatives.
    int first;
    // The same four directions as in the other order, with each pair swapped, so the side test
    // decides which neighbour of the first choice comes next.
    int when_side[4];
    int otherwise[4];
    int side; // 0 wide (|dx| >= |dy|), 1 dy < 0, 2 dx < 0
};

// Rows 3, 7 and 11 only fill gaps: bits 1 and 2 of the code are never set together. For the same
// reason 15 cannot occur and needs no row.
const direction_row direction_rows[15] = {
    /*  0 */ {9, {6, 8, 3, 7}, {8, 6, 7, 3}, 0},
    /*  1 */ {6, {3, 9, 2, 8}, {9, 3, 8, 2}, 1},
    /*  2 */ {8, {9, 7, 6, 4}, {7, 9, 4, 6}, 2},
    /*  3 */ {0, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
    /*  4 */ {7, {4, 8, 1, 9}, {8, 4, 9, 1}, 0},
    /*  5 */ {4, {1, 7, 2, 8}, {7, 1, 8, 2}, 1},
    /*  6 */ {8, {9, 7, 6, 4}, {7, 9, 4, 6}, 2},
    /*  7 */ {0, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
    /*  8 */ {3, {6, 2, 9, 1}, {2, 6, 1, 9}, 0},
    /*  9 */ {6, {3, 9, 2, 8}, {9, 3, 8, 2}, 1},
    /* 10 */ {2, {3, 1, 6, 4}, {1, 3, 4, 6}, 2},
    /* 11 */ {0, {0, 0, 0, 0}, {0, 0, 0, 0}, 0},
    /* 12 */ {1, {4, 2, 7, 3}, {2, 4, 3, 7}, 0},
    /* 13 */ {4, {1, 7, 2, 8}, {7, 1, 8, 2}, 1},
    /* 14 */ {2, {3, 1, 6, 4}, {1, 3, 4, 6}, 2},
};

bool floor_for_monster(int y, int x) {
    if (!in_bounds(y, x)) return false;
    const cave_type* c = &cave_grid[y][x];
    // Monster traps count as unsuitable even where the feature is marked as floor.
    return (f_info[c->feat].flags1 & FF1_FLOOR) && c->feat != FEAT_MON_TRAP;
}

int clamp_row(int y) {
    return y < 0 ? 0 : (y >= cur_hgt ? cur_hgt - 1 : y);
}

int clamp_col(int x) {
    return x < 0 ? 0 : (x >= cur_wid ? cur_wid - 1 : x);
}

// A target that names no live monster (a stale or damaged index) is the player.
bool live_target(int t) {
    // Index 0 means the player and -1 no target, so both fail here and the caller keeps the player
    // as goal.
    return t > 0 && t < m_max && m_list[t].r_idx;
}

// A pack animal facing a healthy player out of an open room hides.
bool pack_hides(int m_idx, const monster_race* r, int ty, int tx, int* dy, int* dx) {
    // Only animals that come in groups hide, and not those that pass through or destroy walls.
    if (!((r->flags1 & RF1_FRIENDS) && (r->flags3 & RF3_ANIMAL)) ||
        (r->flags2 & (RF2_PASS_WALL | RF2_KILL_WALL)))
        return false;
    int room = 0;
    for (int i = 0; i < 8; i++) {
        int y = ty + ddy_ddd[i], x = tx + ddx_ddd[i];
        if (in_bounds(y, x) && (cave_grid[y][x].info & CAVE_ROOM)) room++;
    }
    // With room squares on all eight sides of the goal the pack attacks in the open. It also
    // attacks once the player is down to three quarters: with 100 maximum, hiding needs 76 or
    // more.
    if (room >= 8 || player->chp <= player->mhp * 3 / 4) return false;
    return find_hiding_spot(m_idx, dy, dx);
}

// Pack members spread round the goal, each starting from its own index.
void pack_surrounds(int m_idx, const monster_type* m, int* ty, int* tx) {
    int gy = *ty, gx = *tx;
    for (int i = 0; i < 8; i++) {
        // The index picks the starting neighbour, so monster 10 begins at 2 and monster 11 at 3,
        // and the pack spreads out.
        int k = (m_idx + i) & 7;
        int y = gy + ddy_ddd[k], x = gx + ddx_ddd[k];
        // A member already next to the goal heads for the goal itself and so attacks instead of
        // circling.
        if (y == m->fy && x == m->fx) {
            *ty = gy;
            *tx = gx;
            return;
        }
        *ty = y;
        *tx = x;
        // The first free square wins. If none of the eight fits, the last one tried stays as the
        // goal.
        if (floor_for_monster(y, x) && !cave_grid[y][x].m_idx && !(y == player->py && x == player->px))
            return;
    }
}

} // namespace

// The offsets are the monster's position minus the goal's, so a positive dy means the goal lies
// above. The list must hold five entries.
void monster_directions_for(int dy, int dx, int* list) {
    int ay = std::abs(dy), ax = std::abs(dx);
    int code = 0;
    if (dy < 0) code += 8;
    if (dx > 0) code += 4;
    // The goal counts as nearly straight ahead when one offset is more than twice the other. For
    // dy 3 and dx -1 the code is 2, which gives 8, 9, 7, 6, 4.
    if (ay > 2 * ax)
        code += 2;
    else if (ax > 2 * ay)
        code += 1;
    const direction_row& row = direction_rows[code];
    bool side = row.side == 0 ? ax >= ay : (row.side == 1 ? dy < 0 : dx < 0);
    list[0] = row.first;
    for (int i = 0; i < 4; i++)
        list[i + 1] = side ? row.when_side[i] : row.otherwise[i];
}

// The goal is settled in steps, and a later one overrides an earlier one: player, target,
// doppelganger, corpse, script, control. The offset to it is then bent by pack behaviour or
// flight. On false the list is not filled.
bool choose_monster_move(int m_idx, int* list) {
    monster_type* m = &m_list[m_idx];
    const monster_race* r = monster_effective_race(m);

    // 1-2. The goal.
    int gy = player->py, gx = player->px;
    // A pet that has strayed beyond the follow distance drops its target and comes back to the
    // player.
    if (!(is_friend(m) > 0 && m->cdis > player->pet_follow_distance) && live_target(m->target)) {
        gy = m_list[m->target].fy;
        gx = m_list[m->target].fx;
    }
    // 3.
    if (doppleganger_idx && live_target(doppleganger_idx) && rand_div_int(100) < 70) {
        gy = m_list[doppleganger_idx].fy;
        gx = m_list[doppleganger_idx].fx;
    }
    // 4-5.
    if (r->flags7 & RF7_POSSESSOR) find_corpse_target(m, &gy, &gx);
    if ((r->flags7 & RF7_AI_SPECIAL) && process_hooks_results(HOOK_MONSTER_AI, "dd", "(d)", m_idx)) {
        // A script's goal is held to the level.
        gy = clamp_row(hook_results[0].num);
        gx = clamp_col(hook_results[1].num);
    }
    // A direction outside 1..9 stands for no step.
    if (m_idx == player->control && ((r->flags7 & RF7_AI_PLAYER) || rand_div_int(100) < 85) && m->cdis < 50) {
        int d = (player->control_dir >= 1 && player->control_dir <= 9) ? player->control_dir : 5;
        gy = m->fy + ddy[d];
        gx = m->fx + ddx[d];
    }

    // 7-9.
    int dy = m->fy - gy, dx = m->fx - gx;
    // Within distance 3 the offset is reversed, so the monster backs away from its goal.
    if ((r->flags7 & RF7_AI_ANNOY) && distance(m->fy, m->fx, gy, gx) < 4) {
        dy = -dy;
        dx = -dx;
    }
    // Without a line of sight to its goal such a monster makes no move.
    if ((r->flags2 & RF2_DEATH_ORB) && !los(m->fy, m->fx, gy, gx)) return false;

    // 10.
    bool settled = false;
    if (!stupid_monsters && is_friend(m) < 0) {
        // Hiding writes dy and dx only when it finds a spot; otherwise the pack surrounds the
        // goal. Either outcome sets settled, which rules out the flight step below.
        settled = pack_hides(m_idx, r, gy, gx, &dy, &dx);
        if (!settled && (r->flags1 & RF1_FRIENDS)) {
            int ty = gy, tx = gx;
            pack_surrounds(m_idx, m, &ty, &tx);
            dy = m->fy - ty;
            dx = m->fx - tx;
            settled = true;
        }
    }

    // 11.
    if (stupid_monsters || is_friend(m) > 0) {
        // monster_will_flee refuses any friend, so this reversal happens only to hostile monsters
        // with stupid_monsters on.
        if (monster_will_flee(m_idx)) {
            dy = -dy;
            dx = -dx;
        }
    } else if (!settled && monster_will_flee(m_idx)) {
        // Without a safe spot the monster simply runs directly away from its goal.
        if (!find_safe_spot(m_idx, &dy, &dx)) {
            dy = -dy;
            dx = -dx;
        } else if (flow_by_sound) {
            // The result can be ignored: if no flow is usable, dy and dx still point at the safe
            // spot.
            follow_sound_flow(m_idx, &dy, &dx);
        }
    }

    // 12-13.
    if (!stupid_monsters && dy == 0 && dx == 0) return false;
    monster_directions_for(dy, dx, list);
    return true;
}

// Stores the nearest enemy in sight as an index, 0 for the player or -1 for nobody.
void find_monster_target(int m_idx) {
    monster_type* m = &m_list[m_idx];
    int best = 9999, choice = -1;
    for (int i = m_max - 1; i >= 1; i--) {
        const monster_type* t = &m_list[i];
        if (i == m_idx || !t->r_idx || (r_info[t->r_idx].flags7 & RF7_NO_TARGET)) continue;
        if (!is_enemy(m, t) || !los(m->fy, m->fx, t->fy, t->fx)) continue;
        int d = distance(m->fy, m->fx, t->fy, t->fx);
        // The scan runs downwards and needs a strictly smaller distance, so of two equally near
        // enemies the higher index is kept.
        if (d < best) {
            best = d;
            choice = i;
        }
    }
    // The player is chosen only when strictly nearer than the best monster, and only by a hostile
    // one.
    if (is_friend(m) < 0 && los(m->fy, m->fx, player->py, player->px) &&
        distance(m->fy, m->fx, player->py, player->px) < best)
        choice = 0;
    m->target = static_cast<s16>(choice);
}

bool player_invisible_to(const monster_type* m) {
    const monster_race* r = monster_effective_race(m);
    // The player's invisibility is set against a die of twice the adjusted level. A level 30
    // undead counts as 45 and rolls 1 to 90, so invisibility 30 hides the player one time in
    // three.
    int power = player->invis;
    int p = m->level;
    if (r->flags3 & RF3_NO_SLEEP) p += 10;
    if (r->flags3 & RF3_DRAGON) p += 20;
    if (r->flags3 & RF3_UNDEAD) p += 15;
    if (r->flags3 & RF3_DEMON) p += 15;
    if (r->flags3 & RF3_ANIMAL) p += 15;
    if (r->flags3 & RF3_ORC) p -= 15;
    if (r->flags3 & RF3_TROLL) p -= 10;
    if (r->flags2 & RF2_STUPID) p /= 2;
    if (r->flags2 & RF2_SMART) p = p * 5 / 4;
    // With power 0 the roll, which is at least 1, can never succeed, so these monsters always
    // notice the player.
    if ((m->mflag & (MFLAG_QUEST | MFLAG_CONTROL)) || (r->flags2 & RF2_INVISIBLE)) power = 0;
    // Penalties can push the level to zero or below, which would leave no valid die.
    if (p < 1) p = 1;
    // The draw is made even for power 0, so the random stream does not depend on it.
    return rand_div_int(2 * p) + 1 <= power;
}

bool monster_will_flee(int m_idx) {
    const monster_type* m = &m_list[m_idx];
    // The distance limit comes first, so even a frightened monster stops fleeing beyond 25.
    if (m->cdis > 25 || is_friend(m) >= 0) return false;
    if (m->monfear) return true;
    if (m->cdis <= 5) return false;
    int p_lev = player->lev;
    // Bit 8 of the index adds 0 or 8, so monsters of one kind differ in courage. Level 20 counts
    // as 45 or 53.
    int m_lev = m->level + (m_idx & 8) + 25;
    if (m_lev > p_lev + 4) return false;
    if (m_lev + 4 <= p_lev) return true;
    // The inputs as 16-bit values, the products in 64 bits: late-game hit points overflowed 32.
    u64 p_val = u64(u16(p_lev)) * u16(player->mhp) + u64(u16(player->chp)) * 4;
    u64 m_val = u64(u16(m_lev)) * u16(m->maxhp) + u64(u16(m->hp)) * 4;
    // Compares level plus four times the share of health left, multiplied out to avoid division.
    // Player level 30 at 200 of 200 is worth 34; a monster with m_lev 32 at 25 of 100 is worth 33
    // and flees.
    return p_val * u16(m->maxhp) > m_val * u16(player->mhp);
}

namespace {

// The grids of the ring at distance d round the monster, rows first, strictly inside the level, that a
// monster may stand on.
template <typename F> void for_ring(const monster_type* m, int d, F&& visit) {
    for (int y = m->fy - d; y <= m->fy + d; y++)
        for (int x = m->fx - d; x <= m->fx + d; x++) {
            if (!in_bounds_inner(y, x) || !floor_for_monster(y, x)) continue;
            // The square box also holds nearer and farther grids; this keeps only those at the
            // exact distance.
            if (distance(m->fy, m->fx, y, x) != d) continue;
            visit(y, x);
        }
}

} // namespace

bool find_safe_spot(int m_idx, int* dy, int* dx) {
    const monster_type* m = &m_list[m_idx];
    const cave_type* here = &cave_grid[m->fy][m->fx];
    const cave_type* at_player = &cave_grid[player->py][player->px];
    // Rings are searched outwards and the first with a usable grid ends the search, so a near
    // refuge beats a better one farther off.
    for (int d = 1; d < 10; d++) {
        int best_y = 0, best_x = 0, best = 0;
        for_ring(m, d, [&](int y, int x) {
            const cave_type* c = &cave_grid[y][x];
            // Grids whose flow mark is older than the player's, or whose cost is too far above the
            // monster's own, are taken as poorly reachable.
            if (flow_by_sound && (c->when < at_player->when || c->cost > here->cost + 2 * d)) return;
            if (projectable(player->py, player->px, y, x)) return;
            int dis = distance(y, x, player->py, player->px);
            // Within one ring the grid farthest from the player wins, and grids the player can
            // project to are already out.
            if (dis > best) {
                best = dis;
                best_y = y;
                best_x = x;
            }
        });
        if (best > 0) {
            *dy = m->fy - best_y;
            *dx = m->fx - best_x;
            return true;
        }
    }
    return false;
}

bool find_hiding_spot(int m_idx, int* dy, int* dx) {
    const monster_type* m = &m_list[m_idx];
    // Keeps the hiding place from lying too near the player: at distance 20 it must be at least 17
    // away.
    int min = distance(player->py, player->px, m->fy, m->fx) * 3 / 4 + 2;
    for (int d = 1; d < 10; d++) {
        int best = 999, best_y = 0, best_x = 0;
        for_ring(m, d, [&](int y, int x) {
            if (cave_seen(y, x)) return;
            if (!clear_walk_path(m->fy, m->fx, y, x)) return;
            int dis = distance(y, x, player->py, player->px);
            // Unlike the safe spot, this takes the grid nearest the player that still respects the
            // minimum, so the pack lies in wait close by.
            if (dis < best && dis >= min) {
                best = dis;
                best_y = y;
                best_x = x;
            }
        });
        if (best < 999) {
            *dy = m->fy - best_y;
            *dx = m->fx - best_x;
            return true;
        }
    }
    return false;
}

bool follow_sound_flow(int m_idx, int* dy, int* dx) {
    const monster_type* m = &m_list[m_idx];
    const cave_type* here = &cave_grid[m->fy][m->fx];
    const cave_type* at_player = &cave_grid[player->py][player->px];
    const monster_race* r = monster_effective_race(m);
    // The flow is used only if the monster's grid was marked as recently as the player's and its
    // cost is within both 32 and the race's aaf.
    if (!flow_by_sound || here->when < at_player->when || here->cost > 32 || here->cost > r->aaf)
        return false;
    // Turns the offset back into a goal square, so neighbours can be measured against it.
    int gy = m->fy - *dy, gx = m->fx - *dx;
    int best_score = -1, best_age = 0, best_y = -1, best_x = -1;
    for (int i = 7; i >= 0; i--) {
        int y = m->fy + ddy_ddd[i], x = m->fx + ddx_ddd[i];
        if (!in_bounds(y, x)) continue;
        const cave_type* c = &cave_grid[y][x];
        // Grids never marked, or marked earlier than the best so far, are passed over even if they
        // score higher.
        if (c->when == 0 || c->when < best_age) continue;
        int d = distance(y, x, gy, gx);
        // Nearness to the goal raises the score and a low cost reduces it: distance 2 and cost 4
        // give 1000 - 100 = 900.
        int score = 5000 / (d + 3) - 500 / (c->cost + 1);
        if (score < 0) score = 0;
        // Scores are never negative, so the first usable grid always beats the starting -1. On a
        // tie the later grid replaces the earlier.
        if (score >= best_score) {
            best_score = score;
            best_age = c->when;
            best_y = y;
            best_x = x;
        }
    }
    if (best_y < 0) return false;
    *dy = m->fy - best_y;
    *dx = m->fx - best_x;
    return true;
}

void find_corpse_target(const monster_type* m, int* y, int* x) {
    int best_level = -1;
    for (int i = 0; i < max_o_idx; i++) {
        const object_type* o = &o_list[i];
        if (!o->k_idx || o->tval != TV_CORPSE ||
            (o->sval != SV_CORPSE_CORPSE && o->sval != SV_CORPSE_SKELETON))
            continue;
        // Carried corpses have no grid, and a corpse naming no race is passed over.
        if (o->held_m_idx || o->pval2 <= 0 || o->pval2 >= max_r_idx) continue;
        int lev = r_info[o->pval2].level;
        // Only a corpse of a level up to the monster's own will do, and it must be strictly higher
        // than the best so far, so the first of equals stays. If none qualifies, the goal is left
        // as it was.
        if (lev > m->level || lev <= best_level || !in_bounds(o->iy, o->ix)) continue;
        if (!los(m->fy, m->fx, o->iy, o->ix)) continue;
        best_level = lev;
        *y = o->iy;
        *x = o->ix;
    }
}

bool clear_walk_path(int y1, int x1, int y2, int x2) {
    int y = y1, x = x1;
    if (y == y2 && x == x2) return true;
    // The step limit guarantees an end; a destination not reached in 18 steps counts as blocked.
    for (int step = 0; step < 18; step++) {
        path_next_grid(&y, &x, y1, x1, y2, x2);
        if (!in_bounds(y, x)) return false;
        const cave_type* c = &cave_grid[y][x];
        u32 flags = f_info[c->feat].flags1;
        if ((flags & FF1_NO_VISION) || !(flags & FF1_FLOOR) || c->feat == FEAT_MON_TRAP) return false;
        // Only hostile monsters block the way; pets and neutral ones are ignored.
        if (c->m_idx && is_friend(&m_list[c->m_idx]) < 0) return false;
        // Tested after the checks above, so the destination must be clear as well; the starting
        // square is never examined.
        if (y == y2 && x == x2) return true;
    }
    return false;
}
