// A monster setting off a trap the player set: immunity, noticing, disarming, and the load it fires.
#include "cave/monster_traps.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/monster_trap_effects.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "magic/teleport.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_pain.h"
#include "objects/floor.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/hit_tests.h"
#include "player/martial_arts.h"
#include "player/melee_damage.h"
#include "player/missiles.h"
#include "player/monster_death.h"
#include "player/player_type.h"

namespace {

// Resolves a monster standing on a trap grid that holds a kit and its load. monster_trigger_trap
// finds both objects through the grid's special and special2 indexes, gathers them with the kit's
// flags in one trap_shot, and hands that to the helpers for noticing, disarming and firing. Shots
// work directly on the load in o_list, so counts and timeouts change there as they are spent.
// Between shots the grid is asked again whether the monster is still on it, since a shot can kill
// or move it. Whether the trap stays is settled only after the firing.
constexpr u32 knows_traps = 0x00800000;
// Bits tested in the kit's f2 word. The two automatic bits are defined again in the code that sets
// the trap, where they raise the largest load, so both copies must change together.
constexpr u32 trap_automatic_5 = 0x1, trap_automatic_99 = 0x2, trap_kill_ghost = 0x4, trap_teleport_to = 0x8;

struct family_rule {
    u32 kit_flag, race_flag;
};
// Each row pairs a bit of the kit's f2 with a bit of the race's flags3. immune loops over the
// table, so another family needs only another row.
const family_rule families[] = {
    {.kit_flag = 0x10, .race_flag = RF3_DRAGON},  {.kit_flag = 0x20, .race_flag = RF3_DEMON},
    {.kit_flag = 0x100, .race_flag = RF3_ANIMAL}, {.kit_flag = 0x200, .race_flag = RF3_UNDEAD},
    {.kit_flag = 0x400, .race_flag = RF3_EVIL},
};

struct trap_shot {
    int y, x, m_idx;
    object_type *kit, *load;
    u32 f1, f2, f3;
    bool visible;
    char name[MONSTER_DESC_SIZE];
};

bool in_pile(int y, int x, int o_idx) {
    // The step count ends the walk even when damaged next_o_idx links form a ring.
    int steps = 0;
    for (s16 o = cave_grid[y][x].o_idx; o > 0 && o < max_o_idx && steps < max_o_idx;
         o = o_list[o].next_o_idx, steps++)
        if (o == o_idx) return true;
    return false;
}

bool load_fits(int kit_sval, const object_type* load) {
    switch (kit_sval) {
    case SV_TRAPKIT_SLING:
        return load->tval == TV_SHOT;
    case SV_TRAPKIT_BOW:
        return load->tval == TV_ARROW;
    case SV_TRAPKIT_XBOW:
        return load->tval == TV_BOLT;
    case SV_TRAPKIT_POTION:
        return load->tval == TV_POTION || load->tval == TV_POTION2;
    case SV_TRAPKIT_SCROLL:
        return load->tval == TV_SCROLL;
    case SV_TRAPKIT_DEVICE:
        return load->tval == TV_ROD || load->tval == TV_STAFF || load->tval == TV_WAND;
    default:
        return false;
    }
}

// The grid's kit and load, or false when its indexes no longer name them (the list was compacted or an
// object deleted): such a trap is broken.
bool trap_objects(int y, int x, object_type** kit, object_type** load) {
    int k = cave_grid[y][x].special2, l = cave_grid[y][x].special;
    if (k <= 0 || l <= 0 || k == l || k >= max_o_idx || l >= max_o_idx) return false;
    if (!o_list[k].k_idx || !o_list[l].k_idx || !in_pile(y, x, k) || !in_pile(y, x, l)) return false;
    // A freed slot can be filled by another object lying in the same pile, so the kinds are
    // checked as well as the indexes.
    if (o_list[k].tval != TV_TRAPKIT || !load_fits(o_list[k].sval, &o_list[l])) return false;
    *kit = &o_list[k];
    *load = &o_list[l];
    return true;
}

// A kit with no family bits works on every race that passes the wall test. With some, the race
// must match at least one: a kit with 0x10 and 0x400 spares a monster that is neither dragon nor
// evil. A wall-passer that trap_kill_ghost lets through still faces the family test.
bool immune(const monster_race* r, u32 f2) {
    if ((r->flags2 & RF2_PASS_WALL) && !(f2 & trap_kill_ghost)) return true;
    bool any = false, listed = false;
    for (const family_rule& f : families)
        if (f2 & f.kit_flag) any = true, listed |= (r->flags3 & f.race_flag) != 0;
    return any && !listed;
}

// A plain kit has power 25, so a level 30 race with no bonuses must roll above 25 - 30 + 150 = 145
// on 1 to 300, about an even chance. A stealthy kit with pval 2 lifts that to 165.
bool notices(const trap_shot& s, const monster_race* r) {
    int power = 25 + ((s.f1 & TR1_STEALTH) ? 10 * s.kit->pval : 0);
    int skill =
        r->level + ((r->flags2 & RF2_SMART) ? 10 : 0) + ((m_list[s.m_idx].smart & knows_traps) ? 20 : 0);
    // Replaces the whole skill, bonuses included. Against power 25 the roll must then beat 325,
    // which a roll of at most 300 cannot do.
    if (r->flags2 & (RF2_STUPID | RF2_EMPTY_MIND)) skill = -150;
    return 1 + rand_div_int(300) > power - skill + 150;
}

// Rolled only after the monster has noticed the trap. With no armour value on the kit, a smart
// level 50 race has skill 20 and must roll above 60 on 1 to 120. An animal that is not smart loses
// 150, which puts the target out of reach.
bool disarms(const trap_shot& s, const monster_race* r) {
    int power = s.kit->ac + s.kit->to_a;
    int skill = r->level / 5;
    if (r->flags2 & RF2_SMART) skill *= 2;
    if (r->flags2 & RF2_STUPID) skill -= 150;
    if ((r->flags3 & RF3_ANIMAL) && !(r->flags2 & RF2_SMART)) skill -= 150;
    return 1 + rand_div_int(120) > power - skill + 80;
}

// At least one shot even with a negative pval, but never more than the load holds: pval 3 asks for
// four shots, and a load of two gives two.
int shot_count(const trap_shot& s, int most) {
    int shots = 1 + ((s.f3 & TR3_XTRA_SHOTS) ? s.kit->pval : 0);
    return std::min(std::max(shots, 1), most);
}

// One missile leaves the load and lands near the trap, never back into the load on the trap's grid.
void spend_missile(trap_shot& s) {
    object_type one;
    object_copy(&one, s.load);
    one.number = 1;
    s.load->number--;
    int l = cave_grid[s.y][s.x].special, k = cave_grid[s.y][s.x].special2;
    // Both trap objects leave the pile before the drop, so the dropped missile finds no load there
    // to merge with. Their slots in o_list stay in use.
    excise_object_idx(l);
    excise_object_idx(k);
    drop_near(&one, breakage_chance(&one), s.y, s.x);
    // Puts the pair back at the head of the pile, kit first, then load, then whatever lies there
    // now, the missile perhaps included. An emptied load is linked back too, and the trigger
    // deletes it later.
    o_list[l].next_o_idx = cave_grid[s.y][s.x].o_idx;
    o_list[k].next_o_idx = static_cast<s16>(l);
    cave_grid[s.y][s.x].o_idx = static_cast<s16>(k);
}

// Returns true when the monster died.
bool fire_missile(trap_shot& s, const monster_race* r) {
    int dam = damroll(s.load->dd, s.load->ds) + s.load->to_d + s.kit->to_d;
    int chance = (s.kit->to_h + s.load->to_h + 20) * 3;
    // The multiplier grows with the kit's sval: sval 2 and a might pval of 1 give 4, so 10 points
    // become 40 before slays and criticals are applied.
    int mult = std::max(0, s.kit->sval + 1 + ((s.f3 & TR3_XTRA_MIGHT) ? s.kit->pval : 0));
    dam *= mult;
    bool died = false;
    if (test_hit_fire(chance, r->ac, s.visible)) {
        monster_type* m = &m_list[s.m_idx];
        if (s.visible) msg_printf("%^s is hit by a missile.", s.name);
        u32 specials = 0;
        dam = slay_brand_damage(s.load, dam, m, &specials);
        dam = std::max<int>(0, critical_missile(s.load->weight, s.load->to_h, dam));
        bool fear = false;
        bool destroyed = (r->flags3 & (RF3_DEMON | RF3_UNDEAD)) || (r->flags2 & RF2_STUPID) ||
                         r->d_char == 'E' || r->d_char == 'v' || r->d_char == 'g';
        died = monster_take_hit(s.m_idx, dam, &fear, destroyed ? " is destroyed." : " dies.");
        if (!died) {
            print_pain_message(s.m_idx, dam);
            if (specials) apply_bleed_poison(m, specials, dam);
            if (fear && s.visible) msg_printf("%^s flees in terror!", s.name);
        }
    }
    // A missile is used up on a miss and on a killing hit alike.
    spend_missile(s);
    return died;
}

bool here(const trap_shot& s) {
    return cave_grid[s.y][s.x].m_idx == s.m_idx;
}

// Fires the load by the kit's kind; true when the monster is gone.
bool fire_load(trap_shot& s, const monster_race* r) {
    switch (s.kit->sval) {
    case SV_TRAPKIT_SLING:
    case SV_TRAPKIT_BOW:
    case SV_TRAPKIT_XBOW:
        // The count is fixed before the first shot. Since it is capped at the load's number and
        // each shot takes one away, the number cannot fall below zero.
        for (int n = shot_count(s, s.load->number); n > 0 && here(s); n--)
            if (fire_missile(s, r)) return true;
        break;
    case SV_TRAPKIT_POTION:
        for (int n = shot_count(s, s.load->number); n > 0 && here(s); n--) {
            if (s.visible) msg_printf("%^s is hit by fumes.", s.name);
            s.load->number--;
            if (potion_trap_effect(s.m_idx, s.load)) return true;
        }
        break;
    case SV_TRAPKIT_SCROLL:
        for (int n = shot_count(s, s.load->number); n > 0 && here(s); n--) {
            if (s.visible) msg_printf("%^s activates a spell!", s.name);
            s.load->number--;
            if (scroll_trap_effect(s.m_idx, s.load->sval)) return true;
        }
        break;
    case SV_TRAPKIT_DEVICE:
        if (s.load->tval == TV_ROD) {
            // A rod tip fires once when it is charged, then recharges by its cost.
            if (s.load->timeout) break;
            u32 f1, f2, f3, f4, f5, esp;
            object_flags(s.load, &f1, &f2, &f3, &f4, &f5, &esp);
            // The cost comes from the object kind, not from this object's own pval. A cost of 25
            // gives a timeout of 25, or 12 with the cheapness flag.
            s32 cost = object_kind_of(s.load)->pval;
            s.load->timeout = static_cast<s16>((f4 & TR4_CHEAPNESS) ? cost / 2 : cost);
            return rod_trap_effect(s.m_idx, s.load);
        }
        // Staff and wand loads spend their charges and do nothing to the monster.
        s.load->pval -= shot_count(s, std::max<s32>(0, s.load->pval));
        break;
    default:
        msg_print("oops! nonexistant trap!");
        break;
    }
    // Also catches a monster that was moved off the grid without any effect reporting it gone.
    return !here(s);
}

// Charges spent leave a device in the load; only a count of nothing uses the load up.
bool load_used_up(const trap_shot& s) {
    return s.load->number == 0;
}

} // namespace

bool monster_trigger_trap(int m_idx) {
    monster_type* m = &m_list[m_idx];
    trap_shot s{.y = m->fy,
                .x = m->fx,
                .m_idx = m_idx,
                .kit = nullptr,
                .load = nullptr,
                .f1 = 0,
                .f2 = 0,
                .f3 = 0,
                .visible = m->ml != 0,
                .name = {}};
    // A broken trap turns into floor, and the monster carries on as if nothing had been there.
    if (!trap_objects(s.y, s.x, &s.kit, &s.load)) {
        place_floor(s.y, s.x);
        return false;
    }
    u32 f4, f5, esp;
    object_flags(s.kit, &s.f1, &s.f2, &s.f3, &f4, &f5, &esp);
    const monster_race* r = monster_effective_race(m);
    // An immune monster leaves the trap armed and learns nothing from it.
    if (immune(r, s.f2)) return false;
    describe_monster(s.name, m, 0);
    bool remove = false, gone = false, disarmed = false;
    // Noticing alone does not spare the monster: if the disarm roll fails, the trap still goes
    // off.
    if (notices(s, r)) {
        m->smart |= knows_traps;
        disarmed = disarms(s, r);
    }
    if (disarmed) {
        remove = true;
        if (s.visible) msg_printf("%^s disarms a trap!", s.name);
    } else {
        if (s.visible) msg_printf("%^s sets off a trap!", s.name);
        // Succeeds on 1 to 79, so a monster that missed the trap usually learns from being caught,
        // which adds 20 to its skill at noticing the next one.
        if (1 + rand_div_int(100) < 80) m->smart |= knows_traps;
        gone = fire_load(s, r);
        // Without an automatic bit the trap goes after one use. With only trap_automatic_5 it goes
        // one time in five, and trap_automatic_99 keeps it, unless the load runs out below.
        remove = !(s.f2 & (trap_automatic_5 | trap_automatic_99)) ||
                 ((s.f2 & trap_automatic_5) && !(s.f2 & trap_automatic_99) && rand_div_int(5) == 0);
        if (load_used_up(s)) {
            // Only the emptied load is deleted here; the kit is left in the pile.
            delete_object_idx(cave_grid[s.y][s.x].special);
            remove = true;
        }
    }
    // Pulls the monster to the player only if the trap really fired and left it on the grid. gone
    // is then read from the grid again, because the teleport may not have moved it.
    if (!disarmed && !gone && (s.f2 & trap_teleport_to) && here(s)) {
        teleport_monster_to(m_idx, player->py, player->px);
        gone = !here(s);
    }
    if (remove) place_floor(s.y, s.x);
    return gone;
}
