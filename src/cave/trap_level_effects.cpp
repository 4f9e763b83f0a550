// Trap effects on the level: new traps, moving stairs, the shifting cave, a pulled monster, the trap door.
#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "gamedata/cave_info.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "cave/trap_effects.h"
#include "cave/trap_place.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "interface/commands.h"
#include "magic/player_damage.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_view.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Sizes both coordinate arrays in trap_moving_stairs and bounds its scan; staircases beyond the
// twentieth stay where they are.
constexpr int most_moving_stairs = 20;

bool staircase(int feat) {
    return feat == FEAT_LESS || feat == FEAT_MORE || feat == FEAT_SHAFT_DOWN || feat == FEAT_SHAFT_UP;
}

// Shows a grid the stairs moved to or from; true when the player saw it.
bool show_moved_grid(int y, int x) {
    // A grid in view is remembered and drawn at once. For one out of view the map mark is removed
    // instead, so that the player's map does not go on showing what stood there before the swap.
    if (trap_grid_in_view(y, x)) {
        remember_grid(y, x);
        redraw_grid(y, x);
        return true;
    }
    cave_info_remove(y, x, CAVE_MARK);
    return false;
}

// Rejects the whole row and column of the staircase, not just its own grid. The bounds test
// precedes the array access. The target must also be destructible, hold no object and lie outside
// CAVE_ICKY grids.
bool stair_target_ok(int y, int x, int sy, int sx) {
    if (y == sy || x == sx || !in_bounds(y, x)) return false;
    const cave_type* c = &cave_grid[y][x];
    return grid_is_destructible(y, x) && !c->o_idx && !(c->info & CAVE_ICKY);
}

void swap_grids(int y1, int x1, int y2, int x2) {
    cave_type* a = &cave_grid[y1][x1];
    cave_type* b = &cave_grid[y2][x2];
    // The first grid's values are saved because the writes below overwrite them before the second
    // grid has received them. Only mimic, info and feature trade places; objects and monsters stay
    // on their grids.
    byte mimic = a->mimic, feat = a->feat;
    u16 info = a->info;
    a->mimic = b->mimic;
    b->mimic = mimic;
    cave_set_info(y1, x1, b->info);
    cave_set_info(y2, x2, info);
    cave_set_feat(y1, x1, b->feat);
    cave_set_feat(y2, x2, feat);
}

// Moves one staircase; true when the player saw it move.
bool move_staircase(int sy, int sx) {
    // Ten random grids are tried and the first acceptable one ends the search. If all ten fail,
    // the staircase stays and counts as unseen.
    for (int t = 0; t < 10; t++) {
        int ny = rand_div_int(cur_hgt), nx = rand_div_int(cur_wid);
        if (!stair_target_ok(ny, nx, sy, sx)) continue;
        swap_grids(sy, sx, ny, nx);
        const cave_type* old = &cave_grid[sy][sx];
        // Flags and feature tested here are the ones that have just arrived from the other grid.
        // The replacement must precede show_moved_grid, or the player would be shown the feature
        // that is about to vanish.
        if ((old->info & CAVE_ROOM) && old->feat >= 56 && old->feat <= 63) cave_set_feat(sy, sx, FEAT_RUBBLE);
        bool seen = show_moved_grid(sy, sx);
        // The |= makes sure the second grid is refreshed even when the first was seen.
        seen |= show_moved_grid(ny, nx);
        return seen;
    }
    return false;
}

// Decides which grids of the 5 by 5 square around the player will change, and strips the map,
// light, vault and room flags from them on the way. The flags go from unmarked grids too,
// including the player's own, which is itself not marked.
void shift_mark_square(bool marked[5][5]) {
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++) {
            int y = player->py + dy, x = player->px + dx;
            // The array arrives uninitialised, so each entry needs a value before a grid can be
            // skipped.
            marked[dy + 2][dx + 2] = false;
            if (!in_bounds_inner(y, x) || cave_grid[y][x].m_idx) continue;
            cave_info_remove(y, x, CAVE_MARK | CAVE_GLOW | CAVE_ICKY | CAVE_ROOM);
            // The chance in percent is the deepest level plus 10: 30 at level 20, and certainty
            // from level 90 on.
            if (dy || dx) marked[dy + 2][dx + 2] = 1 + rand_div_int(100) <= trap_deepest_level() + 10;
        }
}

} // namespace

bool trap_moving_stairs() {
    if (trap_deepest_level() == 99) {
        msg_print("You have a feeling that this trap could be dangerous.");
        return false;
    }
    // All positions are collected before the first move, so a staircase that lands further along
    // the scan is not found and moved a second time.
    int ys[most_moving_stairs], xs[most_moving_stairs], n = 0;
    for (int x = 0; x < cur_wid && n < most_moving_stairs; x++)
        for (int y = 0; y < cur_hgt && n < most_moving_stairs; y++)
            if (staircase(cave_grid[y][x].feat)) ys[n] = y, xs[n++] = x;
    // Only wizard mode is told why nothing moved. The code then goes on with n at 0, and the
    // player hears the distant scraping.
    if (!n && wizard) msg_print("Executing moving stairs trap on level with no stairs!");
    int seen = 0;
    for (int i = 0; i < n; i++)
        seen += move_staircase(ys[i], xs[i]);
    if (seen >= 2)
        msg_print("You see some stairs move.");
    else if (seen == 1)
        msg_print("You see a stair move.");
    else
        msg_print("You hear distant scraping noises.");
    player->redraw |= PR_MAP;
    return seen > 0;
}

// Turns each marked grid into its opposite: floor becomes outer wall and everything else becomes
// floor. Indestructible grids are left alone.
bool shift_cave() {
    bool marked[5][5];
    shift_mark_square(marked);
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++) {
            int y = player->py + dy, x = player->px + dx;
            if (!marked[dy + 2][dx + 2] || !in_bounds_inner(y, x) || !grid_is_destructible(y, x)) continue;
            // The objects must go first, as the grid may be about to become a wall.
            delete_object(y, x);
            cave_set_feat(y, x,
                          (f_info[cave_grid[y][x].feat].flags1 & FF1_FLOOR) ? FEAT_WALL_OUTER : FEAT_FLOOR);
        }
    player->update |= PU_UN_VIEW | PU_VIEW | PU_MON_LITE | PU_FLOW | PU_DISTANCE;
    player->redraw |= PR_HEALTH | PR_MAP;
    player->window |= PW_OVERHEAD;
    // The new view and map are worked out before the message, so the player reads it with the
    // changed cave on screen.
    process_pending_flags();
    msg_print("Suddenly the cave shifts around you. The air is getting stale!");
    return true;
}

bool pull_strongest_monster() {
    int best = 0;
    // Index 0 is not scanned, which lets best == 0 mean that none was found. On equal levels the
    // >= prefers the later monster.
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx && (!best || m_list[i].level >= m_list[best].level)) best = i;
    if (!best) return false;
    monster_type* m = &m_list[best];
    // The eight neighbours are tried in table order and the first free one is taken. Glyphs and
    // occupied grids are passed over; if none is left, the result is false and nightmare carries
    // on without the monster.
    for (int d = 0; d < 8; d++) {
        int y = player->py + ddy_ddd[d], x = player->px + ddx_ddd[d];
        if (!in_bounds(y, x) || !grid_is_destructible(y, x)) continue;
        if (cave_grid[y][x].feat == FEAT_GLYPH || cave_grid[y][x].m_idx) continue;
        // The old grid has to be cleared while fy and fx still hold the old position. Grid and
        // monster record point at each other, so both sides must be updated before the view is
        // refreshed.
        cave_grid[m->fy][m->fx].m_idx = 0;
        cave_grid[y][x].m_idx = static_cast<s16>(best);
        m->fy = static_cast<byte>(y);
        m->fx = static_cast<byte>(x);
        update_monster_view(best, true);
        char name[MONSTER_DESC_SIZE];
        describe_monster(name, m, 0x08);
        msg_printf("You hear a rapid-shifting wail, and %s appears!", name);
        return true;
    }
    return false;
}

// Places a new trap on the grid. Only for a who of -1 or -2, and with the grid in view, is it
// shown at once; the noise is heard in each case.
void trap_renewal(int y, int x, int who) {
    place_trap(y, x);
    if ((who == -1 || who == -2) && trap_grid_in_view(y, x)) {
        remember_grid(y, x);
        redraw_grid(y, x);
    }
    msg_print("You hear a noise, and then its echo.");
}

void trap_field(int y, int x) {
    for (int fx = x - 8; fx <= x + 8; fx++)
        for (int fy = y - 8; fy <= y + 8; fy++) {
            if (!in_bounds_inner(fy, fx)) continue;
            // The chance grows with distance. The draw must exceed 3, so grids closer than 5 get
            // nothing; at distance 5 one draw in five passes, at 8 half of them do.
            int d = distance(fy, fx, y, x);
            // The trap's own grid is at distance 0 and never passes.
            if (d > 0 && rand_div_int(d) > 3) place_trap(fy, fx);
        }
    msg_print("The floor vibrates in a strange way.");
}

// Surrounds the player, not the trap, with new traps, the player's own grid included. Grids that
// already have a trap keep it.
void trap_loud_click() {
    msg_print("You hear a loud click.");
    for (int dx = -1; dx <= 1; dx++)
        for (int dy = -1; dy <= 1; dy++) {
            int y = player->py + dy, x = player->px + dx;
            if (in_bounds_inner(y, x) && !cave_grid[y][x].t_idx) place_trap(y, x);
        }
}

void trap_door() {
    msg_print("You fell through a trap door!");
    // The flag sets both the wording and the direction: from level 5 a tower leads to 4, another
    // dungeon to 6.
    bool tower = (level_flags1 & DF1_TOWER) != 0;
    if (player->ffall)
        msg_print(tower ? "You float gently down to the previous level."
                        : "You float gently down to the next level.");
    else
        take_hit(damroll(2, 8), "a trap door");
    // The save comes after the fall damage and is skipped when that took hit points below zero. It
    // runs before dun_level changes, and the in-progress flag is up only for its duration.
    if (autosave_l && player->chp >= 0) {
        autosave_in_progress = TRUE;
        msg_print("Autosaving the game...");
        do_cmd_save_game();
        autosave_in_progress = FALSE;
    }
    dun_level = static_cast<s16>(dun_level + (tower ? -1 : 1));
    // Falling only sets the new depth and asks to leave; the level itself is not replaced here.
    player->leaving = TRUE;
}
