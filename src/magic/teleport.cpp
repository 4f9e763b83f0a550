// Teleportation: every routine draws random grids and keeps the first that passes its spot test.
#include "magic/teleport.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "foundation/command_reader.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/game_modules.h"
#include "gamedata/init_tables.h"
#include "gamedata/options.h"
#include "interface/commands.h"
#include "interface/map_panel.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_view.h"
#include "player/pending_work.h"
#include "player/player_type.h"

// Moves the player or a monster to a free grid found by random draws, and also shifts the dungeon
// level and switches word_recall on or off. A move usually runs through refusal checks, a search
// that fills local coordinates, a sound, and then move_player_to or move_monster_to, which store
// the position and record it in last_teleportation_y and last_teleportation_x. distance_search
// prefers grids far from its centre, while ring_search takes one as near as it can. A player move
// has to end in after_player_move, because move_player_to redraws only the grid that was left.
s16 last_teleportation_y = -1, last_teleportation_x = -1;
byte teleport_override;

// The flags are set before process_pending_flags, which acts on them at once, so view and monster
// distances are already fresh when the caller goes on.
void after_player_move() {
    redraw_grid(player->py, player->px);
    verify_panel();
    player->update |= PU_VIEW | PU_MON_LITE | PU_FLOW | PU_DISTANCE;
    player->redraw |= PR_DTRAP;
    player->window |= PW_OVERHEAD;
    process_pending_flags();
}

namespace {

const int teleport_range_max = 200;
const char* const continuum_message = "The space-time continuum can't be disrupted.";
const char* const anti_tele_message = "A mysterious force prevents you from teleporting!";

// Who is to land on the grid, which decides the extra tests in spot_ok: player is for random
// landings, monster for a monster's landing, target for the grid nearest to a requested point.
enum class spot { player, monster, target };

bool floor_spot(const cave_type* c) {
    u32 flags = f_info[c->feat].flags1;
    return (flags & FF1_FLOOR) && c->feat != FEAT_MON_TRAP;
}

// The bounds test comes first because the grid is read right after it. Monsters block every kind,
// but the player's own grid carries no m_idx mark from these routines, so only the monster kind
// rules it out and the other two may return it. The target kind accepts permanent floor and
// CAVE_ICKY grids, which the player kind refuses.
bool spot_ok(spot kind, int y, int x) {
    if (!in_bounds_inner(y, x)) return false;
    const cave_type* c = &cave_grid[y][x];
    if (!floor_spot(c) || c->m_idx) return false;
    switch (kind) {
    case spot::player:
        return !(f_info[c->feat].flags1 & FF1_PERMANENT) && !c->o_idx && !(c->info & CAVE_ICKY);
    case spot::monster:
        return !(y == player->py && x == player->px) && c->feat != FEAT_GLYPH &&
               c->feat != FEAT_MINOR_GLYPH &&
               !(c->feat >= FEAT_PATTERN_START && c->feat <= FEAT_PATTERN_XTRA2);
    case spot::target:
        return !c->o_idx;
    }
    return false;
}

// The distance search: passes of 500 draws between min and dis, widening after each failed pass. A
// distance of 0 or less searches only the centre, so no draw is ever repeated without end.
template <typename Accept> bool distance_search(int cy, int cx, int dis, int* ny, int* nx, Accept accept) {
    dis = std::clamp(dis, 0, teleport_range_max);
    // The lower bound keeps the first pass from landing close by. With dis 10 the passes accept
    // distances 5 to 10, then 2 to 20, 1 to 40 and 0 to 80, so the centre itself can be drawn only
    // from the fourth pass on.
    int min = dis / 2;
    for (int pass = 0; pass <= 100; pass++) {
        // Caps the doubling below at 200; without it a hundred doublings would overflow the int.
        dis = std::min(dis, teleport_range_max);
        for (int i = 0; i < 500; i++) {
            int y, x;
            do {
                y = cy - dis + rand_div_int(2 * dis + 1);
                x = cx - dis + rand_div_int(2 * dis + 1);
            } while (distance(cy, cx, y, x) < min || distance(cy, cx, y, x) > dis);
            if (accept(y, x)) {
                *ny = y;
                *nx = x;
                return true;
            }
        }
        dis *= 2;
        min /= 2;
    }
    return false;
}

// The ring search: rings of growing radius around the point. It ends once a ring covers the whole level
// (a level with no acceptable grid would otherwise keep it searching for ever).
template <typename Accept> bool ring_search(int cy, int cx, int* ny, int* nx, Accept accept) {
    // The largest radius that can be needed: the longer side of the level plus the larger
    // coordinate of the centre, so even a centre outside the level is reached.
    int limit = std::max<int>(cur_hgt, cur_wid) + std::max(std::abs(cy), std::abs(cx));
    if (cur_hgt < 3 || cur_wid < 3) return false;
    for (int d = 0; d <= limit; d++) {
        int failed = 0;
        // Allows one draw more than the square of side 2d + 1 has grids: 2 draws for d = 0, 10 for
        // d = 1, 26 for d = 2. Draws cover the whole square, inner grids included, and may repeat,
        // so a free grid can be missed at one radius and found at a later one.
        while (failed <= 4 * d * d + 4 * d + 1) {
            int y, x, redraws = 0;
            // Off-level draws are repeated without counting as failures, but at most 1000 times,
            // since a small square around an outside point may hold no inner grid at all. That is
            // why the bounds are tested again below.
            do {
                y = cy - d + rand_div_int(2 * d + 1);
                x = cx - d + rand_div_int(2 * d + 1);
            } while (!in_bounds_inner(y, x) && ++redraws < 1000);
            if (in_bounds_inner(y, x) && accept(y, x)) {
                *ny = y;
                *nx = x;
                return true;
            }
            failed++;
        }
    }
    return false;
}

// Stores the new position before redrawing the old grid. The new grid, the panel and the view are
// left to after_player_move.
void move_player_to(int y, int x) {
    int oy = player->py, ox = player->px;
    player->py = static_cast<s16>(y);
    player->px = static_cast<s16>(x);
    last_teleportation_y = static_cast<s16>(y);
    last_teleportation_x = static_cast<s16>(x);
    redraw_grid(oy, ox);
}

// Keeps the two records of a monster's place in step: m_idx in the grid and fy, fx in the monster.
// The coordinates are stored as bytes, so they must stay within 0 to 255. The target grid must
// hold no other monster, which the callers ensure through spot_ok.
void move_monster_to(int m_idx, int y, int x) {
    monster_type* m = &m_list[m_idx];
    int oy = m->fy, ox = m->fx;
    cave_grid[oy][ox].m_idx = 0;
    cave_grid[y][x].m_idx = static_cast<s16>(m_idx);
    m->fy = static_cast<byte>(y);
    m->fx = static_cast<byte>(x);
    last_teleportation_y = static_cast<s16>(y);
    last_teleportation_x = static_cast<s16>(x);
    update_monster_view(m_idx, true);
    redraw_grid(oy, ox);
    redraw_grid(y, x);
}

// Returns null for index 0, which marks a grid without a monster, for an index out of range and
// for a list entry whose r_idx is 0. Callers can therefore pass a grid's m_idx straight in.
monster_type* live_monster(int m_idx) {
    if (!m_list || m_idx <= 0 || m_idx >= max_m_idx || !m_list[m_idx].r_idx) return nullptr;
    return &m_list[m_idx];
}

// Says why the player can't teleport, the first matching reason winning. The override lifts the
// continuum, anti_tele and level refusals but not wild_mode or tim_roots, which refuse without a
// message.
bool player_refuses_teleport(bool overridable) {
    bool lifted = overridable && teleport_override;
    if (player->resist_continuum && !lifted) {
        msg_print(continuum_message);
        return true;
    }
    if (player->wild_mode || player->tim_roots) return true;
    if (player->anti_tele && !lifted) {
        msg_print(anti_tele_message);
        return true;
    }
    if ((level_flags2 & DF2_NO_TELEPORT) && !lifted) {
        msg_print("No teleport on special levels...");
        return true;
    }
    return false;
}

// The autosave runs before dun_level changes, so the game is saved while still on the old level.
// Setting leaving marks that level as finished.
void change_level(int step, const char* text) {
    msg_print(text);
    if (autosave_l) {
        msg_print("Autosaving the game...");
        do_cmd_save_game();
    }
    dun_level = static_cast<s16>(dun_level + step);
    player->leaving = TRUE;
}

} // namespace

void teleport_player(int dis) {
    if (player_refuses_teleport(true)) return;
    int y, x;
    if (!distance_search(player->py, player->px, dis, &y, &x,
                         [](int gy, int gx) { return spot_ok(spot::player, gy, gx); }))
        return;
    play_sound(9);
    // The old position is kept because the monsters that may follow stood around it. The player
    // moves first, so that teleport_to_player searches around the new place.
    int oy = player->py, ox = player->px;
    move_player_to(y, x);
    for (int i = 0; i < 8; i++) {
        int my = oy + ddy_ddd[i], mx = ox + ddx_ddd[i];
        if (!in_bounds(my, mx)) continue;
        int m_idx = cave_grid[my][mx].m_idx;
        monster_type* m = live_monster(m_idx);
        if (!m || m->csleep) continue;
        const monster_race* r = race_info_idx(m->r_idx, m->ego);
        // Awake neighbours that can teleport and don't resist it try to follow; teleport_to_player
        // still makes its own level roll for each.
        if ((r->flags6 & RF6_TPORT) && !(r->flags3 & RF3_RES_TELE)) teleport_to_player(m_idx);
    }
    after_player_move();
}

// Draws grids in a box on the chosen side of the player and doubles the range after 500 failures.
// Past 200 it falls back to teleport_player, losing the direction.
void teleport_player_directed(int dis, int dir) {
    if (dir == 5) {
        teleport_player(dis);
        return;
    }
    if (player->tim_roots || dir < 1 || dir > 9) return;
    int dy = ddy[dir], dx = ddx[dir];
    int sy = dy < 0 ? -1 : 1, sx = dx < 0 ? -1 : 1;
    // The range starts at 1 or more because doubling 0 would never grow and the loop would not
    // end.
    int min = dis / 4, range = std::max(1, dis);
    int py = player->py, px = player->px;
    for (;;) {
        if (range > teleport_range_max) {
            teleport_player(dis);
            return;
        }
        for (int i = 0; i < 500; i++) {
            int y, x;
            do {
                // Along the direction the box runs from the player out to the range, and across it
                // stays within a third to either side. Heading down with range 12, y falls between
                // py and py + 12 and x between px - 4 and px + 4.
                int h = range / 2, t = range / 3;
                y = dy ? py + sy * range / 2 + rand_div_int(2 * h + 1) - h : py + rand_div_int(2 * t + 1) - t;
                x = dx ? px + sx * range / 2 + rand_div_int(2 * h + 1) - h : px + rand_div_int(2 * t + 1) - t;
            } while (distance(py, px, y, x) < min || distance(py, px, y, x) > range);
            if (!in_bounds_inner(y, x)) continue;
            const cave_type* c = &cave_grid[y][x];
            if (!floor_spot(c) || c->m_idx || (y == py && x == px)) continue;
            play_sound(9);
            // teleport_player_to makes its own refusal checks and searches again from this grid.
            // An object lying here is accepted above but not there, so the player may end on a
            // neighbouring grid, and the shop test below reads the player's real position.
            teleport_player_to(y, x);
            process_pending_flags();
            if (cave_grid[player->py][player->px].feat == FEAT_SHOP) {
                disturb(0, 0);
                command_new = '_';
            }
            return;
        }
        min /= 2;
        range *= 2;
    }
}

// The ring search begins at (y, x) itself, so a free target is hit exactly and a blocked one gives
// a grid close by. teleport_override has no effect here.
void teleport_player_to(int y, int x) {
    if (player->resist_continuum) {
        msg_print(continuum_message);
        return;
    }
    if (player->anti_tele) {
        msg_print(anti_tele_message);
        return;
    }
    if (level_flags2 & DF2_NO_TELEPORT) {
        msg_print("No teleport on special levels...");
        return;
    }
    if (player->tim_roots) return;
    int ny, nx;
    if (!ring_search(y, x, &ny, &nx, [](int gy, int gx) { return spot_ok(spot::target, gy, gx); })) return;
    play_sound(9);
    move_player_to(ny, nx);
    after_player_move();
}

void teleport_away(int m_idx, int dis) {
    if (player->resist_continuum) {
        msg_print(continuum_message);
        return;
    }
    monster_type* m = live_monster(m_idx);
    if (!m) return;
    // In the arena or a quest, CAVE_ICKY grids are accepted as well; elsewhere the monster is kept
    // out of them.
    bool icky_ok = player->inside_arena || player->inside_quest;
    int y, x;
    auto accept = [&](int gy, int gx) {
        return spot_ok(spot::monster, gy, gx) && (icky_ok || !(cave_grid[gy][gx].info & CAVE_ICKY));
    };
    if (!distance_search(m->fy, m->fx, dis, &y, &x, accept)) return;
    play_sound(14);
    move_monster_to(m_idx, y, x);
    if (race_info_idx(m->r_idx, m->ego)->flags9 & RF9_HAS_LITE) player->update |= PU_MON_LITE;
}

void teleport_to_player(int m_idx) {
    if (player->resist_continuum) {
        msg_print(continuum_message);
        return;
    }
    monster_type* m = live_monster(m_idx);
    // The chance to arrive equals the monster's level in percent: level 30 succeeds on rolls 1 to
    // 30, and level 100 or more does not fail this roll.
    if (!m || rand_div_int(100) + 1 > m->level) return;
    int range = 2;
    for (int pass = 0; pass < 499; pass++) {
        for (int i = 0; i < 500; i++) {
            int y, x;
            do {
                y = player->py - range + rand_div_int(2 * range + 1);
                x = player->px - range + rand_div_int(2 * range + 1);
            } while (distance(player->py, player->px, y, x) < 1 ||
                     distance(player->py, player->px, y, x) > range);
            if (!spot_ok(spot::monster, y, x)) continue;
            play_sound(14);
            move_monster_to(m_idx, y, x);
            return;
        }
        // The range grows 2, 4, 8 and so on to 128, then stays at 200.
        range = std::min(range * 2, teleport_range_max);
    }
}

void teleport_monster_to(int m_idx, int y, int x) {
    if (player->resist_continuum) {
        msg_print(continuum_message);
        return;
    }
    if (player->anti_tele) {
        msg_print(anti_tele_message);
        return;
    }
    monster_type* m = live_monster(m_idx);
    if (!m) return;
    int ny, nx;
    // The target kind alone would accept the player's own grid and permanent floor, so both are
    // excluded here.
    auto accept = [](int gy, int gx) {
        return spot_ok(spot::target, gy, gx) && !(f_info[cave_grid[gy][gx].feat].flags1 & FF1_PERMANENT) &&
               !(gy == player->py && gx == player->px);
    };
    if (!ring_search(y, x, &ny, &nx, accept)) return;
    play_sound(14);
    move_monster_to(m_idx, ny, nx);
}

// The search widens when it fails, so the spot can lie farther away than dis, up to 200, and it
// can be the player's own grid. Callers that need a different grid must compare.
bool get_pos_player(int dis, int* y, int* x) {
    int ny, nx;
    if (!distance_search(player->py, player->px, dis, &ny, &nx,
                         [](int gy, int gx) { return spot_ok(spot::player, gy, gx); }))
        return false;
    *y = ny;
    *x = nx;
    return true;
}

void teleport_player_level() {
    if (player->inside_arena || player->inside_quest) {
        msg_print("There is no effect.");
        return;
    }
    if (level_flags2 & DF2_NO_TELEPORT) {
        msg_print("No teleport on special levels...");
        return;
    }
    if (level_flags2 & DF2_NO_EASY_MOVE) {
        msg_print("Some powerfull force prevents your from teleporting.");
        return;
    }
    if (player->resist_continuum) {
        msg_print(continuum_message);
        return;
    }
    if (current_dungeon_idx == DUNGEON_DEATH || player->anti_tele) {
        msg_print(anti_tele_message);
        return;
    }
    if (player->tim_roots) return;
    // From level 0 the only way is down. Quest levels and levels from 127 on lead up, and
    // elsewhere each way has an even chance.
    if (!dun_level)
        change_level(1, "You sink through the floor.");
    else if (!get_level_quest(dun_level) && dun_level < 127)
        rand_div_int(100) < 50 ? change_level(-1, "You rise up through the ceiling.")
                               : change_level(1, "You sink through the floor.");
    else
        change_level(-1, "You rise up through the ceiling.");
    play_sound(24);
}

// Works as a switch: with no recall running it sets a delay of f to f + d - 1, so d 20 and f 15
// give 15 to 34, and a second call cancels it. d must be positive. Roots block cancelling too.
void recall_player(int d, int f) {
    if (player->tim_roots) {
        msg_print("Your roots prevent the recall.");
        return;
    }
    // The question comes last in the condition, so the player is asked only when the current level
    // is shallower than the recorded one and no quest is under way.
    if (dun_level && max_dlv && dun_level < max_dlv[current_dungeon_idx] && !player->inside_quest &&
        get_check("Reset recall depth? "))
        max_dlv[current_dungeon_idx] = dun_level;
    if (!player->word_recall) {
        player->word_recall = static_cast<s16>(rand_div_int(d) + f);
        msg_print("The air about you becomes charged...");
    } else {
        player->word_recall = 0;
        msg_print("A tension leaves the air around you...");
    }
    player->redraw |= PR_DEPTH;
}
