// Spells aimed in a direction: where they aim and the projection each makes.
#include "magic/aimed_spells.h"

#include "cave/cave_grid.h"
#include "foundation/random.h"
#include "interface/targeting.h"
#include "magic/projection.h"
#include "magic/spell_projection.h"
#include "player/player_type.h"

namespace {

// Turns a direction into a target grid and launches a ball, bolt, beam or wall at it through
// spell_project. Balls go through aimed_ball, which aims far off; the others go through
// project_hook, which aims one step away and lets the path run on. Lasting effects also pass their
// duration, and waves their effect flags, in shared variables that must be set before the
// projection starts. Those spells check the direction first, so a refused one leaves the variables
// untouched.
constexpr int largest_ball = 16;
constexpr int far_reach = 99;
constexpr u32 ball_flags = PROJECT_STOP | PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL;

struct aim {
    int y, x;
    bool at_target;
};

// The grid `reach` steps along the direction, or the current target for 5. A direction from a script
// outside 0..9 is refused before it indexes the direction tables.
bool aim_at(int dir, int reach, aim* a) {
    if (dir < 0 || dir > 9) return false;
    // Without a usable target, 5 is handled by the direction tables below like the other digits.
    if (dir == 5 && target_okay()) {
        *a = {.y = target_row, .x = target_col, .at_target = true};
        return true;
    }
    *a = {.y = player->py + reach * ddy[dir], .x = player->px + reach * ddx[dir], .at_target = false};
    return true;
}

// A ball at the far end of the direction; at the current target it does not stop at the first monster.
bool aimed_ball(int typ, int dir, int dam, int rad, u32 extra) {
    aim a;
    if (!aim_at(dir, far_reach, &a)) return false;
    u32 flg = ball_flags | extra;
    // The target may stand behind other monsters, and with the stop flag the ball would burst at
    // the first of them.
    if (a.at_target) flg &= ~u32(PROJECT_STOP);
    // The radius is capped here: a request for 20 becomes 16.
    return spell_project(0, rad > largest_ball ? largest_ball : rad, a.y, a.x, dam, typ, flg);
}

} // namespace

bool fire_ball(int typ, int dir, int dam, int rad) {
    return aimed_ball(typ, dir, dam, rad, 0);
}

bool fire_cloud(int typ, int dir, int dam, int rad, int time) {
    // aimed_ball checks the direction too, but only after project_time would have been
    // overwritten.
    if (dir < 0 || dir > 9) return false;
    project_time = time;
    return aimed_ball(typ, dir, dam, rad, PROJECT_STAY);
}

bool fire_wave(int typ, int dir, int dam, int rad, int time, int eff) {
    if (dir < 0 || dir > 9) return false;
    // Set ahead of fire_cloud, which stores the duration and projects before it returns.
    project_effect_flags = static_cast<u32>(eff);
    return fire_cloud(typ, dir, dam, rad, time);
}

bool fire_druid_ball(int typ, int dir, int dam, int rad) {
    return aimed_ball(typ, dir, dam, rad, PROJECT_MANA_PATH);
}

bool fire_ball_beam(int typ, int dir, int dam, int rad) {
    return aimed_ball(typ, dir, dam, rad, PROJECT_BEAM);
}

bool fire_ball_at(int y, int x, int typ, int rad, int dam) {
    // Takes a grid instead of a direction, so neither the direction check nor the radius cap
    // applies.
    return spell_project(0, rad, y, x, dam, typ, ball_flags);
}

bool fire_ball_at_copy(int y, int x, int typ, int rad, int dam) {
    return fire_ball_at(y, x, typ, rad, dam);
}

bool project_hook(int typ, int dir, int dam, u32 flg) {
    aim a;
    // One step is enough to fix the line, since PROJECT_THRU carries the path beyond the aimed
    // grid. Facing 6 from column 10 aims at column 11 and continues to the right. With a usable
    // target, 5 aims at the target's own grid.
    if (!aim_at(dir, 1, &a)) return false;
    return spell_project(0, 0, a.y, a.x, dam, typ, flg | PROJECT_THRU);
}

bool fire_bolt(int typ, int dir, int dam) {
    return project_hook(typ, dir, dam, PROJECT_STOP | PROJECT_KILL);
}

bool fire_beam(int typ, int dir, int dam) {
    return project_hook(typ, dir, dam, PROJECT_BEAM | PROJECT_KILL);
}

bool fire_druid_bolt(int typ, int dir, int dam) {
    return project_hook(typ, dir, dam, PROJECT_STOP | PROJECT_KILL | PROJECT_MANA_PATH);
}

bool fire_druid_beam(int typ, int dir, int dam) {
    return project_hook(typ, dir, dam, PROJECT_BEAM | PROJECT_KILL | PROJECT_MANA_PATH);
}

bool fire_wall(int typ, int dir, int dam, int time) {
    if (dir < 0 || dir > 9) return false;
    project_time = time;
    return project_hook(typ, dir, dam, PROJECT_BEAM | PROJECT_GRID | PROJECT_KILL | PROJECT_STAY);
}

bool fire_bolt_or_beam(int prob, int typ, int dir, int dam) {
    // The roll runs from 0 to 99, so a prob of 30 gives a beam for 0 to 29; 0 or less always gives
    // a bolt, 100 or more always a beam.
    return rand_div_int(100) < prob ? fire_beam(typ, dir, dam) : fire_bolt(typ, dir, dam);
}
