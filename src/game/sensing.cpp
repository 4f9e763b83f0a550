// Pseudo-identification: the feelings about carried items.
#include "game/sensing.h"

#include <algorithm>
#include <cstring>

#include "cave/disturb.h"
#include "foundation/messages.h"
#include "foundation/quarks.h"
#include "foundation/random.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "objects/automatizer.h"
#include "objects/equipment_slots.h"
#include "objects/inventory.h"
#include "objects/item_prompt.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Gives items that are not yet identified a rough feeling, either by chance as the character
// carries them or at the player's request. sense_inventory rolls once per call for combat and once
// for magic, and select_sense uses the item's tval to decide which roll counts for it. The
// value_check functions then turn curses, bonuses, artifact or ego status and kind cost into a
// sense code. Both entry points store that code in the item's sense field and set IDENT_SENSE,
// which keeps the item from being felt again.
bool cursed(const object_type* o) {
    return (o->ident & IDENT_CURSED) != 0;
}

bool sensed_artifact(const object_type* o) {
    if (o->tval == TV_RANDART || o->name1 || o->art_name) return true;
    const object_kind* k = object_kind_of(o);
    return k && (k->flags3 & TR3_NORM_ART);
}

bool sensed_ego(const object_type* o) {
    return o->name2 || o->name2b;
}

// To-hit and to-damage count as a sum, so +5 and -3 pass while +3 and -3 do not; armour bonus
// counts alone.
bool good_bonuses(const object_type* o) {
    return o->to_a > 0 || o->to_h + o->to_d > 0;
}

bool magic_device(int tval) {
    return tval == TV_STAFF || (tval >= TV_WAND && tval <= TV_ROD_MAIN) ||
           (tval >= TV_SCROLL && tval <= TV_POTION2);
}

// An item without a kind costs 0, which the magic checks treat as the worst case for devices and
// food.
s32 kind_cost(const object_type* o) {
    const object_kind* k = object_kind_of(o);
    return k ? k->cost : 0;
}

bool combat_tval(int tval) {
    return tval == 6 || (tval >= 15 && tval <= 24) || (tval >= 30 && tval <= 38) || tval == 46;
}

bool kind_plainly_known(const object_type* o) {
    const object_kind* k = object_kind_of(o);
    return k && k->easy_know && k->aware;
}

// "You feel the sword (c) you are wielding is excellent..." and the like.
void tell_feeling(object_type* o, int slot, int sense) {
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o, FALSE, 0);
    const char* verb = o->number == 1 ? "is" : "are";
    // Slots from INVEN_WIELD up are worn, so the message names their use; lower slots are the
    // pack.
    if (slot >= INVEN_WIELD) {
        msg_printf("You feel the %s (%c) you are %s %s %s...", name, index_to_label(slot), describe_slot_use(slot), verb,
                   sense_desc[sense]);
    } else {
        msg_printf("You feel the %s (%c) in your pack %s %s...", name, index_to_label(slot), verb, sense_desc[sense]);
    }
}

} // namespace

// Artifact and ego status are tested before the plain curse, so a cursed artifact gives
// SENSE_TERRIBLE, not SENSE_CURSED.
int value_check_aux1(const object_type* o) {
    if (sensed_artifact(o)) return cursed(o) ? SENSE_TERRIBLE : SENSE_SPECIAL;
    if (sensed_ego(o)) return cursed(o) ? SENSE_WORTHLESS : SENSE_EXCELLENT;
    if (cursed(o)) return SENSE_CURSED;
    if (good_bonuses(o)) return SENSE_GOOD_HEAVY;
    return SENSE_AVERAGE;
}

// The light check tests the curse first and merges the rest: a cursed artifact gives only
// SENSE_CURSED, and artifacts, egos and good bonuses share one answer.
int value_check_aux2(const object_type* o) {
    if (cursed(o)) return SENSE_CURSED;
    if (sensed_artifact(o) || sensed_ego(o) || good_bonuses(o)) return SENSE_GOOD_LIGHT;
    return SENSE_NONE;
}

// Cost 0 is tested before artifact status, so it wins. For devices the bounds are exclusive: cost
// 99 is average, 100 is SENSE_GOOD_HEAVY, 10000 is excellent.
int value_check_aux1_magic(const object_type* o) {
    s32 cost = kind_cost(o);
    if (magic_device(o->tval)) {
        if (cost == 0) return SENSE_TERRIBLE;
        if (sensed_artifact(o)) return SENSE_SPECIAL;
        if (cost < 3) return SENSE_WORTHLESS;
        if (cost < 100) return SENSE_AVERAGE;
        if (cost < 10000) return SENSE_GOOD_HEAVY;
        return SENSE_EXCELLENT;
    }
    if (o->tval == TV_FOOD) {
        if (cost == 0) return SENSE_TERRIBLE;
        if (sensed_artifact(o)) return SENSE_SPECIAL;
        return cost <= 10 ? SENSE_AVERAGE : SENSE_GOOD_HEAVY;
    }
    return SENSE_NONE;
}

int value_check_aux2_magic(const object_type* o) {
    s32 cost = kind_cost(o);
    if (magic_device(o->tval)) {
        if (cost == 0) return SENSE_CURSED;
        if (sensed_artifact(o)) return SENSE_GOOD_LIGHT;
        return cost < 100 ? SENSE_AVERAGE : SENSE_GOOD_LIGHT;
    }
    if (o->tval == TV_FOOD) {
        if (cost == 0) return SENSE_CURSED;
        if (sensed_artifact(o)) return SENSE_GOOD_LIGHT;
        return cost <= 10 ? SENSE_AVERAGE : SENSE_GOOD_LIGHT;
    }
    return SENSE_NONE;
}

int select_sense(const object_type* o, bool combat, bool magic) {
    if (combat_tval(o->tval)) return combat ? 1 : 0;
    if (magic_device(o->tval)) return magic ? 2 : 0;
    // Either roll will do here, but the result is kind 1, so sense_inventory judges the item with
    // the combat checks.
    if (o->tval == 115) return combat || magic ? 1 : 0;
    return 0;
}

void sense_inventory() {
    if (player->confused) return;
    // Combat skill enters squared: skill 0 gives a divisor of 9000 / 40 = 225, skill 10 gives 9000
    // / 140 = 64.
    int c = get_skill(SKILL_COMBAT), m = get_skill(SKILL_MAGIC);
    // A module may give skills past their usual top: the chance is held to at most certain.
    bool combat = rand_div_int(std::max(9000 / (c * c + 40), 1)) == 0;
    // Magic skill enters linearly: skill 0 gives 12000 / 5 = 2400, skill 10 gives 800.
    bool magic = rand_div_int(std::max(12000 / (m + 5), 1)) == 0;
    if (!combat && !magic) return;
    bool heavy_combat = c > 10, heavy_magic = m > 10;
    for (int slot = 0; slot < INVEN_TOTAL; slot++) {
        object_type* o = &player->inventory_real[slot];
        if (!o->k_idx) continue;
        int kind = select_sense(o, combat, magic);
        if (!kind || (o->ident & (IDENT_SENSE | IDENT_KNOWN)) || kind_plainly_known(o)) continue;
        // Pack items need a further roll of 0 out of five; worn items skip it.
        if (slot < INVEN_WIELD && rand_div_int(5)) continue;
        int sense = kind == 1 ? (heavy_combat ? value_check_aux1(o) : value_check_aux2(o))
                              : (heavy_magic ? value_check_aux1_magic(o) : value_check_aux2_magic(o));
        if (!sense) continue;
        if (disturb_minor) disturb(0, 0);
        tell_feeling(o, slot, sense);
        o->ident |= IDENT_SENSE;
        o->sense = byte(sense);
        player->notice |= PN_COMBINE | PN_REORDER;
        player->window |= PW_INVEN | PW_EQUIP;
    }
    // Runs once after the loop, whenever either roll succeeded, even if no item gained a feeling.
    apply_automatizer_pack();
}

// Uses no skill or roll and always applies the heavy checks. Cancelling the prompt also returns
// true.
bool meditate_on_item() {
    int item;
    if (!get_item_aux(&item, "Meditate on which item? ", "You have nothing appropriate.",
                      USE_EQUIP | USE_INVEN | USE_FLOOR))
        return true;
    // A negative item is a floor object, its o_list index negated.
    object_type* o = item >= 0 ? &player->inventory_real[item] : &o_list[-item];
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o, FALSE, 0);
    if ((o->ident & (IDENT_KNOWN | IDENT_SENSE)) || kind_plainly_known(o)) {
        msg_print("You cannot find out anything more about that.");
        return true;
    }
    // The magic check answers for devices and food; other items get no result there and fall
    // through to the combat check.
    int sense = value_check_aux1_magic(o);
    if (!sense) sense = value_check_aux1(o);
    if (!sense) {
        msg_printf("You do not perceive anything unusual about the %s.", name);
        return true;
    }
    msg_printf("You feel that the %s %s %s...", name, o->number == 1 ? "is" : "are", sense_desc[sense]);
    o->ident |= IDENT_SENSE;
    o->sense = byte(sense);
    player->notice |= PN_COMBINE | PN_REORDER;
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
    return true;
}
