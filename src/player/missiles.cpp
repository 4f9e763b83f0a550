// Launchers and missiles as the player uses them: breakage, multipliers and the shared flight.
#include "player/missiles.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/map_draw.h"
#include "cave/straight_path.h"
#include "cave/tracking.h"
#include "cave/view_plane.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "foundation/inkey.h"
#include "foundation/term.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/pref_tables.h"
#include "interface/map_panel.h"
#include "interface/targeting.h"
#include "magic/projection.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_pain.h"
#include "monsters/monster_place.h"
#include "monsters/monster_sides.h"
#include "objects/object_flags.h"
#include "objects/random_artifacts.h"
#include "player/hit_tests.h"
#include "player/martial_arts.h"
#include "player/melee_damage.h"
#include "player/monster_death.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// The bounds test has to come first, because cave_grid is indexed straight after it. missile_fly
// relies on this to probe the next grid of a line that may leave the level. FEAT_MON_TRAP is
// refused even when its feature has the floor flag, so a missile stops before it.
bool flight_floor(int y, int x) {
    if (!in_bounds(y, x)) return false;
    const cave_type* c = &cave_grid[y][x];
    return (f_info[c->feat].flags1 & FF1_FLOOR) && c->feat != FEAT_MON_TRAP;
}

bool flight_shown(int y, int x) {
    return y >= panel_row_min && y <= panel_row_max && x >= panel_col_min && x <= panel_col_max &&
           cave_in_view(y, x);
}

void missile_glyph(const object_type* o_ptr, byte* a, char* c) {
    *a = 1, *c = '*';
    // The plain '*' in colour 1 stands when the kind table is absent or the index is out of range,
    // so callers get a drawable glyph without checking the object themselves.
    if (!k_info || o_ptr->k_idx <= 0 || o_ptr->k_idx >= max_k_idx) return;
    const object_kind& k = k_info[o_ptr->k_idx];
    *c = k.flavor ? misc_char_table[k.flavor] : k.x_char;
    // A random artifact takes its colour from its own record, found by sval; the bound on sval
    // keeps that lookup inside the table and sends other values to the kind's colour.
    if (o_ptr->tval == TV_RANDART && o_ptr->sval < MAX_RANDARTS)
        *a = random_artifacts[o_ptr->sval].attr;
    else
        *a = k.flavor ? misc_attr_table[k.flavor] : k.x_attr;
}

// The object drawn on the grid for a moment; out of view only the delay passes.
void show_step(const object_type* o_ptr, int y, int x) {
    // The cube makes the delay grow steeply with the option: a factor of 3 waits 27 milliseconds,
    // 6 waits 216.
    int msec = delay_factor * delay_factor * delay_factor;
    if (!flight_shown(y, x)) {
        Term_xtra(TERM_XTRA_DELAY, msec);
        return;
    }
    byte a;
    char c;
    missile_glyph(o_ptr, &a, &c);
    print_at_grid(c, a, y, x);
    move_cursor_to_grid(y, x);
    // The glyph must reach the screen before the pause; the redraw and second refresh after it
    // wipe the glyph so that no trail is left.
    Term_refresh();
    Term_xtra(TERM_XTRA_DELAY, msec);
    redraw_grid(y, x);
    Term_refresh();
}

// The text begins with a space because death_message joins it directly to the monster's name.
// Passing a note also makes monster_take_hit skip the experience of the wielded weapon.
const char* death_note(const monster_race* r) {
    bool destroyed = (r->flags3 & (RF3_DEMON | RF3_UNDEAD)) || (r->flags2 & RF2_STUPID) || r->d_char == 'E' ||
                     r->d_char == 'v' || r->d_char == 'g';
    return destroyed ? " is destroyed." : " dies.";
}

void anger(monster_type* m, const char* name) {
    if (m->status == MSTATUS_NEUTRAL) {
        msg_printf("%^s gets angry!", name);
        m->status = MSTATUS_NEUTRAL_M;
    } else if (is_friend(m) > 0) {
        msg_printf("%^s gets angry!", name);
        change_side(m);
    }
}

void strike(missile_flight& f, int m_idx, int travelled) {
    // Set before the hit test, so a miss still counts as reaching the monster; missile_fly ends
    // the flight there either way.
    f.hit_body = true;
    monster_type* m = &m_list[m_idx];
    const monster_race* r = monster_effective_race(m);
    bool visible = m->ml;
    // Each grid flown takes one off the chance: 80 becomes 74 after six grids.
    if (!test_hit_fire(f.chance - travelled, r->ac, visible)) return;
    f.hit = true;
    char name[MONSTER_DESC_SIZE];
    describe_monster(name, m, 0);
    if (visible) {
        msg_printf("The %s hits %s.", f.name, name);
        track_monster_race(m->r_idx, m->ego);
        track_monster_health(m_idx);
    } else {
        msg_printf("The %s finds a mark.", f.name);
    }
    u32 specials = 0;
    // Slays and brands come first, so the critical works on the damage they have already raised.
    // The effects collected in specials wait until the monster is known to have survived.
    int dam = slay_brand_damage(f.o_ptr, f.damage, m, &specials);
    dam = critical_missile(f.o_ptr->weight, f.o_ptr->to_h, dam);
    // monster_take_hit subtracts the damage from hit points, so a negative value would heal the
    // monster.
    if (dam < 0) dam = 0;
    if (wizard) msg_printf("You do %d (out of %d) damage.", dam, m->hp);
    bool fear = false;
    // A true result means the monster's record has been deleted, so nothing after this branch may
    // run for a kill: the pain, bleeding, anger and fear steps all use m or its index.
    if (monster_take_hit(m_idx, dam, &fear, death_note(r))) {
        f.killed = true;
        return;
    }
    print_pain_message(m_idx, dam);
    if (specials) apply_bleed_poison(m, specials, dam);
    if (f.anger == missile_anger::always || (f.anger == missile_anger::seen_only && visible)) anger(m, name);
    if (fear && m->ml) {
        play_sound(3);
        msg_printf("%^s flees in terror!", name);
    }
}

} // namespace

int launcher_multiplier(const object_type* o_ptr) {
    switch (o_ptr->sval) {
    case SV_SLING:
    case SV_SHORT_BOW:
        return 2;
    case SV_LONG_BOW:
    case SV_LIGHT_XBOW:
        return 3;
    case SV_HEAVY_XBOW:
        return 4;
    default:
        return 1;
    }
}

int breakage_chance(const object_type* o_ptr) {
    // The skill adds 0 to 10 to the divisor below, and the 1 added there keeps it from being zero.
    // With a at 4, shots and bolts break 25 / 5 = 5 percent of the time and arrows 10 percent.
    int a = get_skill(SKILL_ARCHERY) ? get_skill_scale(SKILL_ARCHERY, 10) : 0;
    switch (o_ptr->tval) {
    case TV_SKELETON:
    case TV_LITE:
    case TV_SCROLL:
        return 50;
    case TV_BOTTLE:
    case TV_POTION:
    case TV_POTION2:
    case TV_FLASK:
    case TV_FOOD:
        return 100;
    case TV_SPIKE:
    case TV_WAND:
        return 25;
    case TV_BOOMERANG:
        return 1;
    case TV_SHOT:
    case TV_BOLT:
        return 25 / (a + 1);
    case TV_ARROW:
        return 50 / (a + 1);
    default:
        return 10;
    }
}

void missile_aim(int dir, int* ty, int* tx) {
    if (dir == 5 && target_okay()) {
        *ty = target_row;
        *tx = target_col;
        return;
    }
    *ty = player->py + 99 * ddy[dir];
    *tx = player->px + 99 * ddx[dir];
}

void missile_fly(missile_flight& f) {
    int travelled = 0;
    while (travelled <= f.range && !(f.y == f.ty && f.x == f.tx)) {
        int ny = f.y, nx = f.x;
        // The step is worked out in copies from the fixed start and target. If it is blocked,
        // (f.y, f.x) still names the last grid the missile could enter.
        path_next_grid(&ny, &nx, f.sy, f.sx, f.ty, f.tx);
        // The line may run off a level without a frame: the edge stops it as a wall would.
        if (!flight_floor(ny, nx)) {
            f.hit_wall = true;
            return;
        }
        f.y = ny, f.x = nx;
        travelled++;
        show_step(f.o_ptr, f.y, f.x);
        if (int m_idx = cave_grid[f.y][f.x].m_idx) {
            strike(f, m_idx, travelled);
            return;
        }
    }
}

void missile_return(missile_flight& f) {
    // The turning point is saved because f.y and f.x change at every step, while the line back
    // must keep one origin. Only the level's bounds are tested on the way, so walls and monsters
    // do not stop the return.
    int sy = f.y, sx = f.x;
    for (int travelled = 0; travelled < f.range && !(f.y == player->py && f.x == player->px); travelled++) {
        int ny = f.y, nx = f.x;
        path_next_grid(&ny, &nx, sy, sx, player->py, player->px);
        if (!in_bounds(ny, nx)) return;
        f.y = ny, f.x = nx;
        show_step(f.o_ptr, f.y, f.x);
    }
}
