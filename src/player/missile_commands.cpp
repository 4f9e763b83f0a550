// The player's ranged attacks: firing from the launcher, throwing, and the boomerang that comes back.
#include <algorithm>

#include "cave/cave_grid.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/targeting.h"
#include "magic/object_harm.h"
#include "magic/projection.h"
#include "magic/projection_path.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_place.h"
#include "monsters/monster_sides.h"
#include "objects/floor.h"
#include "objects/inventory_lists.h"
#include "objects/item_prompt.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/commands.h"
#include "player/missiles.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "player/stat_tables.h"
#include "player/timed_effects.h"

namespace {

// One object split off the stack of the item (pack slot, or a floor object as -o_idx).
void take_one(int item, object_type* out) {
    // The copy must be made first: lowering the count and optimizing may remove the stack it is
    // taken from.
    object_copy(out, get_object(item));
    out->number = 1;
    if (item >= 0) {
        inven_item_increase(item, -1);
        inven_item_describe(item);
        inven_item_optimize(item);
    } else {
        floor_item_increase(-item, -1);
        floor_item_optimize(-item);
    }
}

void end_shields() {
    if (player->invuln) set_invuln(0);
    if (player->disrupt_shield) set_disrupt_shield(0);
}

// The flight keeps the pointers it is given, so the caller's object and name must outlive it.
// Range, chance and damage start at 0 and have to be set before missile_fly. The anger mode holds
// unless the caller replaces it.
missile_flight start_flight(object_type* o_ptr, const char* name, int dir) {
    missile_flight f{.o_ptr = o_ptr,
                     .name = name,
                     .sy = player->py,
                     .sx = player->px,
                     .ty = 0,
                     .tx = 0,
                     .y = player->py,
                     .x = player->px,
                     .range = 0,
                     .chance = 0,
                     .damage = 0,
                     .anger = missile_anger::always};
    missile_aim(dir, &f.ty, &f.tx);
    process_pending_flags();
    return f;
}

// The range of a thrown object of multiplier m by its weight and the thrower's strength.
int throw_range(int m, const object_type* o_ptr) {
    // Weights below 11 count as 10, which also rules out a division by zero. With m 10 and a
    // strength value of 30, an object of weight 100 flies 10 * 50 / 100 = 5 grids, and one of
    // weight 20 is held to 10.
    int w = o_ptr->weight < 11 ? 10 : o_ptr->weight;
    return std::min(m, m * (adj_str_blow[player->stat_ind[A_STR]] + 20) / w);
}

// Works in both directions along an axis. Standing on either end does not count, which is how
// fire_legs sees that the target point has been reached.
bool strictly_between(int a, int s, int t) {
    return (s < a && a < t) || (t < a && a < s);
}

int pierce_count() {
    if (!player->pierce_shots) return 0;
    // One of the three launcher skills above 25 is enough. Combat skill 40 then gives 3 pierces,
    // and anything below 20 gives none.
    if (get_skill(SKILL_BOW) <= 25 && get_skill(SKILL_XBOW) <= 25 && get_skill(SKILL_SLING) <= 25) return 0;
    return std::max(0, get_skill(SKILL_COMBAT) / 10 - 1);
}

void explode(const object_type* o_ptr, int y, int x) {
    // Starts from twice the roll. sval 0 halves that at radius 2, sval 1 keeps it at radius 3, and
    // sval 2 doubles it again at radius 4. Any other value keeps it at radius 0.
    int dam = 2 * (damroll(o_ptr->dd, o_ptr->ds) + o_ptr->to_d);
    int rad = 0;
    if (o_ptr->sval == 0)
        rad = 2, dam /= 2;
    else if (o_ptr->sval == 1)
        rad = 3;
    else if (o_ptr->sval == 2)
        rad = 4, dam *= 2;
    project(0, rad, y, x, dam, o_ptr->pval2,
            PROJECT_JUMP | PROJECT_STOP | PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL);
}

// The legs of a fired missile; true when it broke.
bool fire_legs(missile_flight& f, int damage) {
    for (int pierce = pierce_count();;) {
        // Each leg starts with the full damage and cleared results, so the tests below see only
        // what happened on this leg.
        f.damage = damage;
        f.hit_body = f.hit = f.killed = f.hit_wall = false;
        missile_fly(f);
        // A missile with a pval2 explodes wherever its first leg ends, hit or miss, and counts as
        // broken, so it neither pierces nor drops whole.
        if (f.o_ptr->pval2) {
            explode(f.o_ptr, f.y, f.x);
            return true;
        }
        int j = f.hit_body ? breakage_chance(f.o_ptr) : 0;
        if (rand_div_int(100) < j) return true;
        // Going on takes a pierce left, a body hit and a skill roll: archery 20 gives 65 percent,
        // and from 55 on the roll cannot fail.
        if (!pierce || !f.hit_body || rand_div_int(100) >= get_skill(SKILL_ARCHERY) + 45) return false;
        pierce--;
        // Once the missile is no longer short of its target on either axis, the aim moves far out
        // along the same line. Fired from x 10 at x 14 and stopped there, it aims for 14 + 99 * 4
        // = 410. The old start is needed for the direction, so it is replaced last.
        if (!strictly_between(f.y, f.sy, f.ty) && !strictly_between(f.x, f.sx, f.tx)) {
            f.ty = f.y + 99 * (f.ty - f.sy);
            f.tx = f.x + 99 * (f.tx - f.sx);
            f.sy = f.y, f.sx = f.x;
        }
        msg_printf("The %s pierces through!", f.name);
    }
}

bool pick_missile(int* item) {
    const object_type* quiver = &player->inventory_real[INVEN_AMMO];
    if (quiver->k_idx && quiver->number && quiver->tval == player->ammo_tval) {
        *item = INVEN_AMMO;
        return true;
    }
    // Limits the prompt below to missiles that fit the launcher, so it must be set before the
    // call.
    item_tester_tval = player->ammo_tval;
    return get_item_aux(item, "Your quiver is empty.  Fire which item? ", "You have nothing to fire.",
                        USE_INVEN | USE_FLOOR);
}

void anger_on_grid(int y, int x) {
    int m_idx = cave_grid[y][x].m_idx;
    if (!m_idx) return;
    monster_type* m = &m_list[m_idx];
    char name[MONSTER_DESC_SIZE];
    describe_monster(name, m, 0);
    if (m->status == MSTATUS_NEUTRAL) {
        msg_printf("%^s gets angry!", name);
        m->status = MSTATUS_NEUTRAL_M;
    } else if (is_friend(m) > 0) {
        msg_printf("%^s gets angry!", name);
        change_side(m);
    }
}

// Where a thrown object ends: a potion that met something shatters, anything else lands or breaks.
void throw_ending(object_type* o_ptr, const char* name, const missile_flight& f) {
    int j = f.hit_body ? breakage_chance(o_ptr) : 0;
    if (o_ptr->tval != TV_POTION) {
        drop_near(o_ptr, j, f.y, f.x);
        return;
    }
    // A potion that met neither body nor wall lands whole, with a breakage chance of 0.
    if (!f.hit_body && !f.hit_wall) {
        drop_near(o_ptr, 0, f.y, f.x);
        return;
    }
    msg_printf("The %s shatters!", name);
    // Thrown potions fly with missile_anger::never, so this is where their target may take
    // offence, and only if the smash reports an effect.
    if (potion_smash_effect(0, f.y, f.x, o_ptr->sval)) anger_on_grid(f.y, f.x);
}

} // namespace

void do_cmd_fire() {
    object_type* bow = &player->inventory_real[INVEN_BOW];
    if (!bow->k_idx) {
        msg_print("You have nothing to fire with.");
        return;
    }
    if (bow->tval == TV_INSTRUMENT) {
        msg_print("You cannot fire with an instrument.");
        return;
    }
    int item, dir;
    // Both choices are made before the missile leaves its stack or energy is spent, so backing out
    // costs nothing.
    if (!pick_missile(&item) || !get_aim_dir(&dir)) return;
    object_type missile;
    take_one(item, &missile);
    end_shields();
    play_sound(10);
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, &missile, 0, 3);
    // A bonus calculation may leave no shots; the turn still costs at most a whole one.
    int shots = std::max<int>(1, player->num_fire);
    // Rolled once for the shot, so every leg of a piercing missile uses the same roll. The
    // multiplier covers dice and both bonuses, but not to_d_ranged: (6 + 2 + 4) * 3 + 5 = 41.
    int damage = damroll(missile.dd, missile.ds) + missile.to_d + bow->to_d;
    int bonus = player->to_h + player->to_h_ranged + missile.to_h + bow->to_h;
    int multiplier = launcher_multiplier(bow) + player->xtra_might;
    missile_flight f = start_flight(&missile, name, dir);
    f.chance = std::max(5, player->skill_thb + 3 * bonus);
    f.range = 10 + 5 * multiplier;
    f.anger = missile_anger::seen_only;
    // With three shots a turn each one costs 33 energy.
    energy_use = 100 / shots;
    bool broken = fire_legs(f, damage * multiplier + player->to_d_ranged);
    // fire_legs has already rolled for breakage, so its result is passed on as 100 or -1 and not
    // as a chance to be rolled again.
    drop_near(&missile, broken ? 100 : -1, f.y, f.x);
}

void do_cmd_throw() {
    int item, dir;
    if (!get_item_aux(&item, "Throw which item? ", "You have nothing to throw.", USE_INVEN | USE_FLOOR))
        return;
    object_type* o_ptr = get_object(item);
    u32 f1, f2, f3, f4, f5, esp;
    object_flags(o_ptr, &f1, &f2, &f3, &f4, &f5, &esp);
    if ((o_ptr->ident & IDENT_CURSED) && (f4 & TR4_CURSE_NO_DROP)) {
        msg_print("Hmmm, you seem to be unable to throw it.");
        return;
    }
    bool boulder = o_ptr->tval == TV_JUNK && o_ptr->sval == 1 && get_skill(SKILL_BOULDER);
    int xtra_dam = boulder ? get_skill_scale(SKILL_BOULDER, 80) : 0;
    int xtra_mult = boulder ? get_skill_scale(SKILL_BOULDER, 6) : 0;
    if (!get_aim_dir(&dir)) return;
    end_shields();
    int stack = o_ptr->number;
    // A wand takes its share of the stack's charges along: of 3 wands with 10 charges, the thrown
    // one gets 3 and 7 stay behind. The count must be read before take_one lowers it.
    s32 wand_charges = o_ptr->tval == TV_WAND ? o_ptr->pval / std::max(1, stack) : 0;
    object_type thrown;
    // A single wand takes all the charges with it, so nothing is subtracted.
    if (o_ptr->tval == TV_WAND && stack > 1) o_ptr->pval -= wand_charges;
    take_one(item, &thrown);
    if (thrown.tval == TV_WAND) thrown.pval = wand_charges;
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, &thrown, 0, 3);
    int might = xtra_mult + player->throw_might;
    missile_flight f = start_flight(&thrown, name, dir);
    f.range = throw_range(might * 2 + 8, &thrown);
    // The throwing might multiplies the bonuses as well as the dice, and it also lengthens the
    // range above.
    f.damage = (damroll(thrown.dd, thrown.ds) + xtra_dam + thrown.to_d) * might;
    f.chance = player->skill_tht + 3 * player->to_h;
    f.anger = thrown.tval == TV_POTION ? missile_anger::never : missile_anger::always;
    energy_use = 100;
    missile_fly(f);
    throw_ending(&thrown, name, f);
}

void do_cmd_boomerang() {
    object_type* held = &player->inventory_real[INVEN_BOW];
    int dir;
    if (!held->k_idx || !get_aim_dir(&dir)) return;
    object_type flying;
    // Only a copy flies. The boomerang itself stays in its slot during the flight and is removed
    // below only if it breaks.
    object_copy(&flying, held);
    flying.number = 1;
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, &flying, 0, 3);
    missile_flight f = start_flight(&flying, name, dir);
    f.range = throw_range(player->throw_might * 2 + 8, &flying);
    f.damage = (damroll(flying.dd, flying.ds) + flying.to_d) * player->throw_might;
    f.chance = 3 * (player->to_h + player->to_h_ranged) + player->skill_tht + get_skill(SKILL_BOOMERANG);
    energy_use = 100;
    missile_fly(f);
    u32 f1, f2, f3, f4, f5, esp;
    object_flags(held, &f1, &f2, &f3, &f4, &f5, &esp);
    bool artifact = held->tval == TV_RANDART || object_is_artifact(held) || (f3 & TR3_NORM_ART);
    // Breakage is rolled only after a hit, and artifacts are exempt.
    if (f.hit && !artifact && rand_div_int(100) < breakage_chance(held)) {
        msg_printf("Your %s is destroyed.", name);
        inven_item_increase(INVEN_BOW, -1);
        inven_item_optimize(INVEN_BOW);
    }
    // The flight points at the local copy, so it can still be used when the slot has just been
    // emptied.
    missile_return(f);
}
