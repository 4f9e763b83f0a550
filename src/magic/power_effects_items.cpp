// The innate powers that work on the character's objects: sensing curses, eating the magic of
// devices, and the merchant's appraising, warping and identifying.
#include <algorithm>
#include <string>

#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/quarks.h"
#include "foundation/random.h"
#include "gamedata/object_info.h"
#include "magic/item_identify.h"
#include "magic/item_recharge.h"
#include "magic/power_effect_parts.h"
#include "magic/power_use.h"
#include "objects/item_commands.h"
#include "objects/item_prompt.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_type.h"
#include "objects/object_value.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Cursed objects in the player's slots are marked, a device's energy is turned into mana, or one
// of three item services is run from a menu. Each service passes check_sub_power_use before it
// asks for an item, so leaving the prompt later does not give the payment back. Warping picks the
// chest first, then the item, and tests both before the item's worth meets a roll. Appraising and
// draining set notice and window bits on the player, which leaves the tidying of the pack and the
// redrawing for later.
constexpr int all_places = USE_EQUIP | USE_INVEN | USE_FLOOR;

// A rod gives up its timeout, another device its charges times the level of its kind: 5 charges at
// level 10 give 50 mana. The source drops to zero, and what goes past the maximum mana is lost.
void drain_device(object_type* o) {
    s32 gained = 0;
    if (o->tval == TV_ROD_MAIN) {
        if (o->timeout > 0) {
            gained = o->timeout;
            o->timeout = 0;
        } else {
            msg_print("You can't absorb energy from a discharged rod.");
        }
    } else if (o->pval < 1) {
        msg_print("There's no energy there to absorb!");
    } else {
        gained = o->pval * s32(k_info[o->k_idx].level);
        o->pval = 0;
    }
    o->ident |= IDENT_EMPTY;
    // Summed in 32 bits: a large charge times a deep kind overflows the pool's 16 bits before the cap.
    player->csp = s16(std::min<s32>(s32(player->csp) + gained, player->msp));
}

// An existing note is kept with the worth added behind it, so "good" becomes "good 120 au"; a
// second appraisal adds a second worth.
void appraise_item() {
    if (!check_sub_power_use(5, 5, A_INT, 5)) return;
    int item;
    if (!get_item_aux(&item, "Appraise which item? ", "You have nothing to appraise.", all_places)) return;
    object_type* o = get_object(item);
    char worth[40];
    format_into(worth, sizeof worth, "%i au", object_value(o));
    const std::string note = o->note ? std::string(quark_str(o->note)) + " " + worth : std::string(worth);
    o->note = u16(quark_add(note.c_str()));
    player->notice |= PN_COMBINE;
    player->window |= PW_INVEN | PW_EQUIP;
}

// Items a chest of the sval holds.
int chest_capacity(const object_type* chest) {
    // The low two bits of the sval set the size: 0 holds nothing, 1 holds 2 items, 2 holds 4 and 3
    // holds 6.
    return (chest->sval & 3) * 2;
}

// The chest the items go into, or null (with the reason said) when none may take one.
object_type* choose_warp_chest(int* chest_item) {
    item_tester_tval = TV_CHEST;
    if (!get_item_aux(chest_item, "Select a chest! ", "You need a chest to warp items.", all_places))
        return nullptr;
    object_type* chest = get_object(*chest_item);
    if (chest->pval >= 1) {
        msg_print("This chest may be trapped.");
    } else if (!k_info[chest->k_idx].level) {
        msg_print("This chest is broken.");
    } else if (chest->pval2 >= chest_capacity(chest) || chest_capacity(chest) <= 0) {
        // A chest that holds nothing is full at once, so the worth below never divides by zero.
        msg_print("This chest is full.");
    } else {
        return chest;
    }
    return nullptr;
}

bool warp_refused(int item, int chest_item, const object_type* o) {
    // A curse holds an item back only while it is worn; a cursed item in the pack may be warped.
    if (item >= INVEN_WIELD && (o->ident & IDENT_CURSED)) {
        msg_print("Hmmm, it seems to be cursed.");
        return true;
    }
    if (item == chest_item) msg_print("You can't put a chest into itself.");
    if (o->tval == TV_CHEST) {
        msg_print("You can't put a chest into another one.");
        return true;
    }
    return false;
}

// Cheap kinds get a fixed worth of 0 or 1; from a cost of 100 the level of the kind counts.
int warp_worth(const object_type* o) {
    const object_kind& k = k_info[o->k_idx];
    if (k.cost < 20) return 0;
    if (k.cost < 100) return 1;
    return k.level;
}

void warp_item() {
    if (!check_sub_power_use(15, 10, A_INT, 7)) return;
    int chest_item, item;
    object_type* chest = choose_warp_chest(&chest_item);
    if (!chest) return;
    if (!get_item_aux(&item, "Warp which item? ", "You have nothing to warp.", all_places)) return;
    const object_type* o = get_object(item);
    if (warp_refused(item, chest_item, o)) return;
    const int worth = warp_worth(o);
    // The roll runs from 1 to 10: worth 0 cannot succeed, worth 1 succeeds one time in ten, and
    // worth 10 or more cannot fail. The item is used up either way.
    if (worth < 1 + rand_div_int(10)) {
        msg_print("The item disappeared!");
    } else {
        chest->pval2 = s16(chest->pval2 + 1);
        // Worth 30 in a chest for 4 takes 7 from pval. The chest was accepted with pval below 1,
        // so it stays below 1 and can be chosen again.
        chest->pval -= worth / chest_capacity(chest);
    }
    use_up(item, 1, true);
}

void identify_item() {
    if (check_sub_power_use(30, 20, A_INT, 7)) ident_spell();
}

} // namespace

void power_detect_curse() {
    for (int i = 0; i < INVEN_TOTAL; i++) {
        object_type* o = &player->inventory_real[i];
        // An item that already carries a sense keeps it.
        if (o->k_idx && (o->ident & IDENT_CURSED) && !o->sense) o->sense = SENSE_CURSED;
    }
}

void power_eat_magic() {
    // The hook limits the prompt to rechargeable items, and worn ones are not offered.
    item_tester_hook = item_tester_hook_recharge;
    int item;
    if (!get_item_aux(&item, "Drain which item? ", "You have nothing to drain.", USE_INVEN | USE_FLOOR))
        return;
    drain_device(get_object(item));
    player->notice |= PN_COMBINE | PN_REORDER;
    player->window |= PW_INVEN;
}

void power_merchant() {
    char key;
    if (!power_prompt_choice("[A]ppraise item, [W]arp item or [I]dentify item? ", "AWI", &key)) return;
    if (key == 'A') appraise_item();
    if (key == 'W') warp_item();
    if (key == 'I') identify_item();
}
