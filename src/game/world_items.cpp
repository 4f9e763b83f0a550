// The world step's parts about objects: worn curses and recharging, the pack's temporary items, rods,
// decay and eggs, the feelings about carried items, and the objects on the floor.
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "cave/level_state.h"
#include "cave/straight_path.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/quarks.h"
#include "foundation/random.h"
#include "game/sensing.h"
#include "game/world.h"
#include "game/world_steps.h"
#include "cave/dungeon_flags.h"
#include "gamedata/monster_info.h"
#include "magic/item_curses.h"
#include "magic/teleport.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_sides.h"
#include "objects/corpses.h"
#include "objects/floor_items.h"
#include "objects/inventory.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Compared with both ego slots of a worn object; a match makes worn_objects count its xtra2 down
// like a second recharge timer.
constexpr int recharging_ego = 4;
// Mask for flags9 of the monster race, tested when an egg hatches in the pack.
constexpr u32 rf9_imprint = 0x00000020;

// Matches the text anywhere in the inscription, so "." is also found inside a longer note; an
// object without a note never matches.
bool inscribed_with(const object_type& o, const char* text) {
    return o.note && std::strstr(quark_str(o.note), text);
}

// A cursed object moves the player 40 grids without asking unless anti_tele is set. In the other
// cases the player is asked, and a "." in the inscription or the overview map silences the
// question.
void worn_teleport(object_type& o) {
    if ((o.ident & IDENT_CURSED) && !player->anti_tele) {
        disturb(0, 0);
        teleport_player(40);
    } else if (!player->wild_mode && !inscribed_with(o, ".") && get_check("Teleport? ")) {
        disturb(0, 0);
        teleport_player(50);
    }
}

void worn_objects() {
    bool reached_zero = false;
    for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; slot++) {
        object_type& o = player->inventory_real[slot];
        if (!o.k_idx) continue;
        // The flag words are read once, before any curse acts, while o.ident is read live: a curse
        // that sets IDENT_CURSED below already makes worn_teleport act without asking in the same
        // pass.
        u32 f3 = object_flag_word(&o, 2), f4 = object_flag_word(&o, 3);
        if ((f3 & TR3_TY_CURSE) && rand_div_int(100) == 0) apply_ty_curse();
        if ((f4 & TR4_DG_CURSE) && rand_div_int(50) == 0) {
            apply_dg_curse();
            o.ident |= IDENT_CURSED;
        }
        if ((f3 & TR3_AUTO_CURSE) && rand_div_int(15) == 0) o.ident |= IDENT_CURSED;
        if ((f3 & TR3_TELEPORT) && rand_div_int(100) == 0) worn_teleport(o);
        // A fuelled light's timeout is its fuel, burnt by the light step, not a recharge.
        bool fuel = o.tval == TV_LITE && (f4 & TR4_FUEL_LITE);
        // The decrement runs just for a positive timeout, so the count stops at 0 and the notice
        // comes once, on the step from 1 to 0.
        if (!fuel && o.timeout > 0 && --o.timeout == 0) {
            recharged_notice(&o);
            reached_zero = true;
        }
        // The same countdown on xtra2 for the recharging ego, but without a message; it merely
        // asks for the equipment window to be redrawn.
        if ((o.name2 == recharging_ego || o.name2b == recharging_ego) && o.xtra2 > 0 && --o.xtra2 == 0)
            reached_zero = true;
    }
    if (reached_zero) player->window |= PW_EQUIP;
}

// A rotting object loses freshness by the level's climate; FALSE when it rotted away.
bool decay(object_type& o) {
    if (o.timeout > 0) {
        if (level_flags1 & DF1_HOT) o.pval -= 2;
        else if (level_flags1 & DF1_COLD) {
            // Two chances of one half, the second tried when the first fails: cold costs a point
            // in 1/2 + 1/4 = 3/4 of the steps.
            if (rand_div_int(2) == 0 || rand_div_int(100) < 50) o.pval -= 1;
        } else {
            o.pval -= 1;
        }
    }
    if (o.timeout > 0 && o.timeout < o.weight) o.timeout--;
    // Tested as above 0 rather than unequal to 0, because a hot level takes 2 at once: a pval of 1
    // becomes -1 and must count as rotted.
    return o.pval > 0;
}

void recharge_rod_main(object_type& o, bool notice) {
    // A rod's timeout counts upwards to pval2, its full charge, unlike the timers that run down to
    // 0. The sum is made in an int and capped before it is narrowed: 49 of 50 with TR4_CHARGING
    // gives 51, stored as 50.
    int t = o.timeout + ((object_flag_word(&o, 3) & TR4_CHARGING) ? 2 : 1);
    o.timeout = s16(t > o.pval2 ? o.pval2 : t);
    if (notice) recharged_notice(&o);
}

void hatch_in_pack(int slot, object_type& o) {
    int y, x;
    // With no place found near the player the egg stays in the pack; its pval is already at 0 or
    // below, so hatching is tried again on the next step.
    if (!get_pos_player(5, &y, &x)) return;
    msg_print("Your egg hatches!");
    int race = o.pval2;
    if (place_monster_aux(y, x, race, false, true, MSTATUS_PET)) {
        int m_idx = cave_grid[y][x].m_idx;
        // The race index is checked against the bounds of r_info before the flags are read. The
        // monster was placed as a pet and is raised to a companion when can_create_companion
        // allows another.
        if (m_idx && r_info && race > 0 && race < max_r_idx && (r_info[race].flags9 & rf9_imprint) &&
            can_create_companion()) {
            msg_printf("And you have given the imprint to your %s!", r_name + r_info[race].name);
            m_list[m_idx].status = MSTATUS_COMPANION;
        }
    }
    // One egg is used up even when place_monster_aux could not place the monster.
    inven_item_increase(slot, -1);
    inven_item_describe(slot);
    inven_item_optimize(slot);
}

// The slots run from 0 to INVEN_TOTAL, so the equipment is walked here as well, after worn_objects
// has had its turn with it.
void pack_objects() {
    bool changed = false;
    for (int slot = 0; slot < INVEN_TOTAL; slot++) {
        object_type& o = player->inventory_real[slot];
        if (!o.k_idx) continue;
        u32 f5 = object_flag_word(&o, 4);
        if (f5 & TR5_TEMPORARY) {
            // The timeout of a temporary object is its remaining life. One that arrives with 0
            // goes at once, since the decrement takes it to -1.
            if (--o.timeout <= 0) {
                // Taking 99 clears a whole stack of up to 99, since the pieces share one timeout.
                inven_item_increase(slot, -99);
                inven_item_describe(slot);
                inven_item_optimize(slot);
                player->notice |= PN_COMBINE | PN_REORDER;
                changed = true;
                continue;
            }
        }
        if (o.tval == TV_ROD_MAIN && o.timeout < o.pval2) {
            recharge_rod_main(o, true);
            changed = true;
        }
        if ((f5 & TR5_ACTIVATE_NO_WIELD) && o.timeout > 0 && --o.timeout == 0) {
            recharged_notice(&o);
            changed = true;
        }
        // A pval of 0 is skipped, so an object that carries the decay flag but no freshness value
        // does not rot.
        if (object_decays(&o) && o.pval && !decay(o)) {
            decompose_inven_corpse(slot, "Your %s rot%s away!");
            changed = true;
            continue;
        }
        if (o.tval == TV_EGG && o.timeout == 0 && --o.pval <= 0) {
            hatch_in_pack(slot, o);
            changed = true;
        }
    }
    if (changed) {
        player->notice |= PN_COMBINE;
        player->window |= PW_INVEN;
    }
}

void floor_objects() {
    for (int i = 1; i < o_max; i++) {
        object_type& o = o_list[i];
        // Objects carried by monsters are in the same list but do not age here.
        if (!o.k_idx || o.held_m_idx) continue;
        if ((object_flag_word(&o, 4) & TR5_TEMPORARY) && --o.timeout <= 0) {
            floor_item_increase(i, -99);
            floor_item_optimize(i);
            // The list entry has just been given up, so the remaining tests must not touch it.
            continue;
        }
        if (o.tval == TV_ROD_MAIN && o.timeout < o.pval2) recharge_rod_main(o, false);
        if (object_decays(&o) && o.pval && !decay(o)) {
            decompose_floor_corpse(i, "The %s rot%s away!");
            continue;
        }
        if (o.tval == TV_EGG && o.timeout > 0 && --o.pval <= 0) {
            // scatter writes its result through y and x, so copies are passed and the egg's own
            // position stays intact as the centre.
            int y = o.iy, x = o.ix;
            scatter(&y, &x, o.iy, o.ix, 1, 0);
            msg_print("An egg hatches!");
            // An egg left on the floor hatches into an enemy, while one in the pack gives a pet.
            place_monster_one(y, x, o.pval2, 0, false, MSTATUS_ENEMY);
            floor_item_increase(i, -1);
            floor_item_describe(i);
            floor_item_optimize(i);
        }
    }
}

} // namespace

void world_items(world_step&) {
    worn_objects();
    pack_objects();
    // The feelings are left out just when the player is on the overview map at level 0.
    if (dun_level > 0 || !player->wild_mode) sense_inventory();
    floor_objects();
}
