// Rune spells: their weight, dice and failure chance, the runes they need and their casting.
#include "magic/runecraft.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/targeting.h"
#include "magic/int_sqrt.h"
#include "magic/magic_power.h"
#include "magic/monster_area_effects.h"
#include "magic/projection.h"
#include "magic/projection_path.h"
#include "magic/spell_failure.h"
#include "magic/spell_projection.h"
#include "objects/object_flags.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

// Turns a rune spell's shapes and mana into dice, a failure chance and a projection, and checks
// the pack for the runes it needs. cast_runespell ties these together: it settles power and cost,
// rolls the damage, tests for failure, and on success passes the roll to rune_spell_project. It
// returns the cost without touching the player's mana, so the caller must take it. The item hooks
// filter what the item prompts offer, one of them by the shared rune_shapes_chosen.
rune_spell_type rune_spells[MAX_RUNESPELLS];
s16 rune_spell_num;
u32 rune_shapes_chosen;

namespace {

// What one shape rune adds to a spell. Weights are summed and flags are merged across the chosen
// shapes, while the aim comes from a single row.
struct rune_shape {
    int bit;
    int weight;
    u32 flags;
    bool radius; // the radius grows with the dice sides
    bool aimed;  // else at the player's grid
};

// In the order they are applied: a later shape's target replaces an earlier one.
constexpr rune_shape rune_shapes[] = {
    {.bit = RUNE_SHAPE_VIEW, .weight = 4, .flags = PROJECT_VIEWABLE, .radius = false, .aimed = false},
    {.bit = RUNE_SHAPE_CLOUD,
     .weight = 3,
     .flags = PROJECT_THRU | PROJECT_KILL | PROJECT_ITEM | PROJECT_GRID | PROJECT_METEOR_SHOWER,
     .radius = true,
     .aimed = false},
    {.bit = RUNE_SHAPE_BALL,
     .weight = 2,
     .flags = PROJECT_THRU | PROJECT_KILL | PROJECT_ITEM | PROJECT_GRID,
     .radius = true,
     .aimed = false},
    {.bit = RUNE_SHAPE_BEAM,
     .weight = 1,
     .flags = PROJECT_THRU | PROJECT_KILL | PROJECT_BEAM,
     .radius = false,
     .aimed = true},
    {.bit = RUNE_SHAPE_BOLT,
     .weight = 0,
     .flags = PROJECT_THRU | PROJECT_STOP | PROJECT_KILL,
     .radius = false,
     .aimed = true},
    {.bit = RUNE_SHAPE_SELF,
     .weight = 0,
     .flags = PROJECT_THRU | PROJECT_STOP | PROJECT_KILL,
     .radius = false,
     .aimed = false},
};

struct rune_cast {
    u32 flags = 0;
    int radius = 0;
    bool aimed = false;
    bool self = false;
};

// Flags add up, but aimed and self are overwritten by each matching row. Ball with beam is
// therefore aimed and keeps the ball's radius; adding self, the last row, brings the target back
// to the player's grid.
rune_cast rune_cast_shape(int shapes, int sides) {
    rune_cast c;
    for (const rune_shape& r : rune_shapes) {
        if (!(shapes & r.bit)) continue;
        c.flags |= r.flags;
        // Below 16 sides the radius is 1, 40 sides give 5, and from 80 on it stays at 10.
        if (r.radius) c.radius = std::clamp(sides / 8, 1, 10);
        c.aimed = r.aimed;
        c.self = r.bit == RUNE_SHAPE_SELF;
    }
    return c;
}

// The grid an aimed rune spell goes to; false when the aim is cancelled.
bool rune_spell_aim(int* y, int* x) {
    int dir;
    if (!get_aim_dir(&dir)) return false;
    if (dir == 5 && target_okay()) {
        *y = target_row;
        *x = target_col;
    } else {
        *y = player->py + ddy[dir];
        *x = player->px + ddx[dir];
    }
    return true;
}

void rune_spell_redraw() {
    player->window |= PW_PLAYER;
    player->redraw |= PR_MANA;
}

void rune_spell_project(const rune_spell_type& spell, int damage, int sides) {
    const rune_cast c = rune_cast_shape(spell.shapes, sides);
    int y = player->py, x = player->px;
    // Backing out of the aim skips the projection alone; cast_runespell still returns its cost.
    if (c.aimed && !rune_spell_aim(&y, &x)) return;
    // A global switch, raised for this one projection and lowered again at the end so that later
    // ones do not inherit it.
    if (c.self) project_affect_self = 1;
    // Tested in this order, so a spell with both view and cloud goes to project_los, where the
    // radius and the grid play no part.
    if (c.flags & PROJECT_VIEWABLE)
        project_los(spell.effect, damage);
    else if (c.flags & PROJECT_METEOR_SHOWER)
        project_meteor(c.radius, spell.effect, damage, c.flags);
    else
        spell_project(0, c.radius, y, x, damage, spell.effect, c.flags);
    project_affect_self = 0;
}

} // namespace

int rune_spell_weight(int shapes) {
    int w = 0;
    for (const rune_shape& r : rune_shapes)
        if (shapes & r.bit) w += r.weight;
    return w;
}

// Power 22 has a root of 5, so 5 * 37 / 10 gives 18 sides and 18 / 3 gives 6 dice. The spell bonus
// to_s is applied after the dice are counted and so raises the sides alone: with to_s 4 the result
// is 6d36. Powers below 1 count as 1.
int rune_spell_dice(int* power, int* number) {
    int sides = int(int_sqrt(std::max(*power, 1) + 3) * 37 / 10);
    *number = std::max(1, sides / 3);
    sides *= std::max(1, player->to_s / 2);
    *power = sides;
    return sides;
}

int rune_spell_fail(const rune_spell_type* spell) {
    int power = spell->mana, number;
    const int sides = rune_spell_dice(&power, &number);
    // A throwaway magic_power, so that rune spells share the general failure formula. Ball with
    // beam weighs 3 and so adds 15 to the sides as base difficulty.
    const magic_power as_power = {.min_lev = 0,
                                  .mana_cost = 0,
                                  .fail = 5 * rune_spell_weight(spell->shapes) + sides,
                                  .name = spell->name,
                                  .desc = ""};
    return magic_power_chance(&as_power, 0, A_DEX);
}

s32 cast_runespell(rune_spell_type* spell, int percent) {
    // The skill is divided first, in whole numbers: skill 12 and weight 3 give 2 * 3 = 6 mana on
    // top of the spell's own.
    const int overhead = get_skill(SKILL_RUNECRAFT) / 5 * rune_spell_weight(spell->shapes);
    int power = spell->mana;
    s32 cost = spell->mana * percent / 100 + overhead;
    // A pool too small for the spell weakens it instead of refusing it. With 20 mana, overhead 6
    // and a spell of 30 at 100 percent, 14 is less than 30, so the power drops to 14 and all 20
    // are charged. At percent 0 the pool is not consulted.
    if (percent != 0 && player->csp - overhead < spell->mana * percent / 100) {
        power = player->csp - overhead;
        cost = player->csp;
    }
    int number;
    const int sides = rune_spell_dice(&power, &number);
    const int damage = damroll(number, sides);
    if (wizard) msg_printf("Rune %dd%d = dam %d", number, sides, damage);
    // Judged on the spell's full mana, even when the power was cut above. A failed cast costs as
    // much as a good one.
    if (rand_div_int(100) < rune_spell_fail(spell)) {
        made_spell_failed();
        energy_use = made_spell_energy();
    } else {
        rune_spell_project(*spell, damage, sides);
    }
    rune_spell_redraw();
    return cost;
}

bool rune_spell_has_runes(const rune_spell_type* spell) {
    bool element = false;
    int shapes = 0;
    // Pack slots only: runes on the floor do not count here.
    for (int i = 0; i <= INVEN_PACK; i++) {
        const object_type& o = player->inventory_real[i];
        if (!o.k_idx) continue;
        if (o.tval == TV_RUNE1 && o.sval == spell->effect) element = true;
        // The range test keeps a runestone, whose sval is 255, out of the shift.
        if (o.tval == TV_RUNE2 && o.sval < RUNE_SHAPE_COUNT) shapes |= 1 << o.sval;
    }
    // Spare shapes do no harm. A spell of 0x0C passes with 0x0E in the pack, but with 0x08 the bit
    // 0x04 is left over and it fails.
    return element && (spell->shapes & ~shapes) == 0;
}

bool item_tester_hook_rune1(const object_type* o) {
    return o->tval == TV_RUNE1;
}

bool item_tester_hook_new_rune2(const object_type* o) {
    return o->tval == TV_RUNE2 && o->sval < RUNE_SHAPE_COUNT && !(rune_shapes_chosen & (1u << o->sval));
}

// Carving stores the effect in pval, so 0 there marks a blank stone; item_tester_hook_runestone
// accepts the others.
bool item_tester_hook_empty_runestone(const object_type* o) {
    return o->tval == TV_RUNE2 && o->sval == SV_RUNESTONE && o->pval == 0;
}

bool item_tester_hook_runestone(const object_type* o) {
    return o->tval == TV_RUNE2 && o->sval == SV_RUNESTONE && o->pval != 0;
}
