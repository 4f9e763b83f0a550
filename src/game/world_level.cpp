// The world step's parts about the level: the dungeon's own damage, lasting area effects, terrain damage
// and suffocation.
#include <cstdlib>

#include "cave/cave_grid.h"
#include "cave/grid_tests.h"
#include "cave/lasting_effects.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "cave/line_of_sight.h"
#include "foundation/colors.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/world.h"
#include "game/world_steps.h"
#include "gamedata/cave_info.h"
#include "cave/dungeon_flags.h"
#include "magic/player_damage.h"
#include "magic/project.h"
#include "player/player_type.h"

namespace {

// Shared by the dungeon's damage and the area effects: both act on the objects and the creatures
// of the grid.
constexpr int lasting_flags = PROJECT_ITEM | PROJECT_KILL | PROJECT_HIDE;

void dungeon_damage() {
    if (dun_level <= 0) return;
    const dungeon_info_type& d = d_info[current_dungeon_idx];
    for (int i = 0; i < 4; i++) {
        // The frequency is tested for 0 before it divides. A slot whose dice and sides are both 0
        // is idle too.
        if (!d.d_frequency[i] || turn % d.d_frequency[i] || (!d.d_dice[i] && !d.d_side[i])) continue;
        for (int y = 0; y < cur_hgt - 1; y++)
            for (int x = 0; x < cur_wid - 1; x++) {
                const cave_type& c = cave_grid[y][x];
                // A grid that holds a monster is passed over, so this damage is not projected onto
                // monsters' grids.
                if (c.m_idx) continue;
                if (!(level_flags1 & DF1_DAMAGE_FEAT) && !c.o_idx && y != player->py && x != player->px) continue;
                project(-100, 0, y, x, damroll(d.d_dice[i], d.d_side[i]), d.d_type[i], lasting_flags);
            }
    }
}

// The sectors of a wave that runs in one direction: the first flag found decides.
bool in_wave_sector(u32 flags, int dy, int dx) {
    // dy and dx run from the centre to the grid, with negative dy up the map. The four straight
    // directions take a quarter cone including its diagonals: for EFF_DIR8, dy -3 and dx 2 pass
    // because 2 <= 3, while dx 4 fails. The diagonal directions take a full quadrant with its
    // axes.
    int ay = std::abs(dy), ax = std::abs(dx);
    if (flags & EFF_DIR8) return dy < 0 && ax <= ay;
    if (flags & EFF_DIR2) return dy > 0 && ax <= ay;
    if (flags & EFF_DIR6) return dx > 0 && ay <= ax;
    if (flags & EFF_DIR4) return dx < 0 && ay <= ax;
    if (flags & EFF_DIR9) return dy <= 0 && dx >= 0;
    if (flags & EFF_DIR1) return dy >= 0 && dx <= 0;
    if (flags & EFF_DIR7) return dy <= 0 && dx <= 0;
    if (flags & EFF_DIR3) return dy >= 0 && dx >= 0;
    // Without a direction flag the wave spreads all round.
    return true;
}

// The effects act on the grids they cover; grids of spent effects, the inside of moving waves and the
// old extent of storms are let go.
void apply_effects_to_grids() {
    for (int y = 0; y < cur_hgt - 1; y++)
        for (int x = 0; x < cur_wid - 1; x++) {
            cave_type& c = cave_grid[y][x];
            // The grid's effect is an index into effects, and 0 means that none lies here.
            if (!c.effect) continue;
            effect_type& e = effects[c.effect];
            // An effect whose time has run out releases its grids here without acting on them.
            if (e.time) project(0, 0, y, x, e.dam, e.type, lasting_flags);
            else c.effect = 0;
            // Keeps a ring two grids wide: with a radius of 5, distances 4 and 5 stay and those
            // below 4 are cleared. EFF_LAST lets the wave leave its whole track behind.
            if ((e.flags & EFF_WAVE) && !(e.flags & EFF_LAST) && distance(e.cy, e.cx, y, x) < e.rad - 1) c.effect = 0;
            // The storm's old area is wiped on each step because move_storm marks the new one
            // afterwards; without this it would leave a trail.
            if ((e.flags & EFF_STORM) && !(e.flags & EFF_LAST)) c.effect = 0;
            redraw_grid(y, x);
        }
}

void grow_wave(int slot, effect_type& e) {
    // The radius grows before the marking, so a wave of radius 2 now marks the grids at distance
    // 3. The inner ones were marked on earlier steps.
    e.rad++;
    for (int y = 1; y < cur_hgt - 1; y++)
        for (int x = 1; x < cur_wid - 1; x++) {
            // Line of sight from the centre is required, so walls cast a shadow in the wave.
            if (distance(e.cy, e.cx, y, x) != e.rad || !los(e.cy, e.cx, y, x)) continue;
            if (!in_wave_sector(e.flags, y - e.cy, x - e.cx)) continue;
            cave_grid[y][x].effect = s16(slot);
            redraw_grid(y, x);
        }
}

void move_storm(int slot, effect_type& e) {
    // The storm is centred on the player anew and fills the whole disc in sight, not just its rim.
    e.cy = player->py;
    e.cx = player->px;
    for (int y = 1; y < cur_hgt - 1; y++)
        for (int x = 1; x < cur_wid - 1; x++) {
            if (distance(e.cy, e.cx, y, x) > e.rad || !los(e.cy, e.cx, y, x)) continue;
            cave_grid[y][x].effect = s16(slot);
            redraw_grid(y, x);
        }
}

} // namespace

void world_lasting_effects() {
    // The grids act before the timers run down. An effect with 1 step left therefore still acts,
    // drops to 0 below, and has its grids released on the next step. Marks made by a wave or storm
    // on that last countdown are cleared then too, without doing damage.
    apply_effects_to_grids();
    for (int slot = 0; slot < MAX_EFFECTS; slot++) {
        effect_type& e = effects[slot];
        if (!e.time) continue;
        e.time--;
        if (e.flags & EFF_WAVE) grow_wave(slot, e);
        if (e.flags & EFF_STORM) move_storm(slot, e);
    }
}

// The step record is not used. Lasting effects stand still on the overview map, but the dungeon's
// damage and the terrain are not tied to that test.
void world_level_effects(world_step&) {
    dungeon_damage();
    if (!player->wild_mode) world_lasting_effects();
    apply_terrain_damage(player->py, player->px);
    if ((level_flags2 & DF2_WATER_BREATH) && !player->water_breath) {
        cmsg_print(TERM_L_RED, "You cannot breathe water, you suffocate!");
        // Three dice with as many sides as the player's level: 3 to 60 points at level 20.
        take_hit(damroll(3, player->lev), "suffocating");
    }
    if ((level_flags2 & DF2_NO_BREATH) && !player->magical_breath) {
        cmsg_print(TERM_L_RED, "There is no air there! You suffocate!");
        take_hit(damroll(3, player->lev), "suffocating");
    }
}
