// Leaving the body as a spirit, the corpse kept by skill, and incarnating into a corpse on the floor.
#include <algorithm>

#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "interface/small_commands.h"
#include "monsters/monster_flags.h"
#include "objects/floor.h"
#include "objects/inventory_lists.h"
#include "objects/item_prompt.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "player/commands.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Moves the character between a body and a bodiless state, with the disembodied flag deciding
// which of the two commands may run. Leaving can drop a corpse that carries the body's race in
// pval2 and the current hit points in pval3. Incarnating reads those two values back from a chosen
// floor corpse, then takes one from its pile.
constexpr int WHOLE_CORPSE = 1;

bool is_corpse(const object_type* o) {
    return o->tval == TV_CORPSE;
}

bool cursed_gear_holds() {
    for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; slot++) {
        const object_type& o = player->inventory_real[slot];
        // A zero in body_slots marks a slot the present body lacks, so a cursed item there does
        // not hold the player.
        if (player->body_slots[slot - INVEN_WIELD] && o.k_idx && (o.ident & IDENT_CURSED)) return true;
    }
    return false;
}

void keep_corpse() {
    int race = player->body_monster;
    // Race 0 is the player's own body, which therefore leaves no corpse. The upper bound guards
    // the index into r_info.
    if (race <= 0 || race >= max_r_idx) return;
    int k_idx = lookup_kind(TV_CORPSE, WHOLE_CORPSE);
    if (!k_idx) return;
    const monster_race* r = &r_info[race];
    object_type corpse{};
    object_prep(&corpse, k_idx);
    corpse.number = 1;
    corpse.pval = 0;
    corpse.pval2 = s16(race);
    corpse.pval3 = player->chp;
    // The corpse weighs a little more than the race: for a weight of 1500 and a roll of 700, 1500
    // + 70 + 1 = 1571.
    corpse.weight = r->weight + (rand_div_int(r->weight) / 10 + 1);
    object_aware(&corpse);
    object_known(&corpse);
    corpse.ident |= IDENT_STOREB;
    if (r->flags1 & RF1_UNIQUE) corpse.name1 = ART_CORPSE_MARKER;
    drop_near(&corpse, -1, player->py, player->px);
}

} // namespace

bool do_cmd_leave_body(bool keep) {
    if (player->disembodied) {
        msg_print("You are already disembodied.");
        return false;
    }
    if (cursed_gear_holds()) {
        msg_print("A cursed object is preventing you from leaving your body.");
        return false;
    }
    if (keep) {
        // If the skills add 30, the limit is 55: a roll of 54 keeps the corpse and 55 loses it.
        // This must come before body_monster is overwritten below, because keep_corpse reads the
        // race from it.
        if (rand_div_int(100) < get_skill_scale(SKILL_POSSESSION, 25) + get_skill(SKILL_PRESERVATION) + 25)
            keep_corpse();
        else
            msg_print("You do not manage to keep the corpse from rotting away.");
    }
    msg_print("Your spirit leaves your body.");
    player->disembodied = TRUE;
    // The clamp turns a negative lookup result into 0; cast straight to u16, -1 would become
    // 65535.
    player->body_monster = u16(std::max(test_monster_name("Lost soul"), 0));
    do_cmd_redraw();
    return true;
}

bool do_cmd_incarnate() {
    if (!player->disembodied) {
        msg_print("You are already in a body");
        return false;
    }
    int item;
    object_type* o = choose_item_object(is_corpse, &item, "Incarnate in which body? ",
                                        "You have no corpse to incarnate in.", USE_FLOOR);
    if (!o) return false;
    // The item filter compares only tval, so other kinds of remains can be picked and are turned
    // away here.
    if (o->sval != WHOLE_CORPSE) {
        msg_print("You must select a corpse");
        return false;
    }
    // Race and hit points are copied out before the calls below reduce the pile the corpse belongs
    // to.
    player->body_monster = u16(o->pval2);
    player->chp = s16(o->pval3);
    floor_item_increase(-item, -1);
    floor_item_describe(-item);
    floor_item_optimize(-item);
    msg_print("Your spirit is incarnated in your new body.");
    player->wraith_form = 0;
    player->disembodied = FALSE;
    do_cmd_redraw();
    return true;
}
