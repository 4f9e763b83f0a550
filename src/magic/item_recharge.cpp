// Recharging a staff, wand or rod, with the backfires of a failed try.
#include "magic/item_recharge.h"

#include <algorithm>

#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/object_info.h"
#include "objects/floor.h"
#include "objects/inventory_lists.h"
#include "objects/item_commands.h"
#include "objects/item_prompt.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/abilities.h"
#include "player/pending_work.h"
#include "player/player_type.h"

// Adds charges or mana to one chosen device and settles what a failed try costs. The chosen object
// goes to the rod or the charge routine, which either raises its store or answers false without
// changing it. On false, artifacts are merely drained, while other objects get a backfire drawn by
// device type and ability. The object may be used up in that last step, so nothing touches it
// afterwards.
bool item_tester_hook_recharge(const object_type* o) {
    if (o->tval != TV_STAFF && o->tval != TV_WAND && o->tval != TV_ROD_MAIN) return false;
    return !(object_flag_word(o, 3) & TR4_NO_RECHARGE);
}

namespace {

enum class backfire { none, drain, lose_one, lose_all };

// A stack emptied on the floor still counts as one, so no division by zero.
int stack_size(const object_type* o) {
    return o->number ? o->number : 1;
}

// The rod's stored mana grows; false when the try failed.
bool recharge_rod(object_type* o, int power, int lev, u32 f4) {
    // Each five points of power above the object's level add one to strength, and a try fails one
    // time in strength: power 60 at level 30 gives 6, so one in 6. TR4_RECHARGE overrides the
    // failure.
    int strength = (power > lev ? power - lev : 0) / 5;
    if (rand_div_int(strength) == 0 && !(f4 & TR4_RECHARGE)) return false;
    // In 32 bits before the cap, so a large power cannot wrap the 16-bit mana past its capacity.
    s64 mana = s64(o->timeout) + s64(damroll(3, 2)) * power;
    // Mana stops at the rod's capacity in pval2; the outer clamp keeps the result within 16 bits.
    o->timeout = s16(std::clamp<s64>(std::min<s64>(mana, o->pval2), -32768, 32767));
    return true;
}

// The staff's or wand's charges grow; false when the try failed.
bool recharge_charges(object_type* o, int power, int lev, u32 f4) {
    bool wand_stack = o->tval == TV_WAND && o->number > 1;
    // A wand stack pools its charges, so they are averaged over the stack: 12 charges on 3 wands
    // weigh 8 * 12 / 3 = 32. Otherwise pval is used whole.
    s64 worn = wand_stack ? 8 * s64(o->pval) / stack_size(o) : 8 * s64(o->pval);
    // Charges still left raise the risk: power 60, level 20 and 5 charges on one wand give (160 -
    // 20 - 40) / 15 = 6, a failure one time in 6.
    int strength = int(std::clamp<s64>((power + 100 - lev - worn) / 15, -1, 0x7FFFFFFF));
    if ((rand_div_int(strength) == 0 && !(f4 & TR4_RECHARGE)) || (f4 & TR4_NO_RECHARGE)) return false;
    // Power 60 at level 18 gives 60 / 20 + 1 = 4, so 1 to 4 charges.
    int amount = rand_div_int(power / (lev + 2) + 1) + 1;
    if (wand_stack) {
        // The pool grows with the stack: 3 wands and an amount of 4 draw 1 to 8, halved to 0 to 4,
        // for 4 to 8 charges in all.
        amount += (rand_div_int(amount * (o->number - 1)) + 1) / 2;
        amount = std::clamp(amount, 1, 12);
    } else if (o->tval == TV_STAFF && o->number > 1) {
        // The gain is shared out over a stack of staffs, rounded down but never below 1.
        amount = std::max(1, amount / o->number);
    }
    o->pval += amount;
    // The charge count has changed, so the object must be identified again unless it carries
    // TR4_RECHARGE.
    if (!(f4 & TR4_RECHARGE)) o->ident &= ~IDENT_KNOWN;
    o->ident &= ~IDENT_EMPTY;
    return true;
}

// Perfect casting softens the draw: a rod is lost 1 time in 10 instead of 1 in 3, a wand stack is
// never lost whole, and a staff escapes unharmed half the time.
backfire choose_backfire(const object_type* o) {
    bool perfect = has_ability(AB_PERFECT_CASTING);
    if (o->tval == TV_ROD_MAIN) {
        int one_in = perfect ? 10 : 3;
        return rand_div_int(one_in) == 0 ? backfire::lose_one : backfire::drain;
    }
    if (o->tval == TV_WAND) {
        if (perfect) return rand_div_int(3) != 0 ? backfire::lose_one : backfire::drain;
        return rand_div_int(5) == 0 ? backfire::lose_all : backfire::lose_one;
    }
    if (perfect) return rand_div_int(2) == 0 ? backfire::lose_one : backfire::none;
    return backfire::lose_one;
}

void apply_backfire(int item, object_type* o, backfire kind) {
    char name[OBJECT_NAME_SIZE];
    // The name and the stack test are taken before use_up changes the count.
    object_desc_buf(name, o, 0, 0);
    bool stack = o->number > 1;
    switch (kind) {
    case backfire::none:
        break;
    case backfire::drain:
        if (o->tval == TV_ROD_MAIN) {
            msg_print("The recharge backfires, draining the rod further!");
            if (o->timeout < 10000) o->timeout = 0;
        } else {
            msg_printf("You save your %s from destruction, but all charges are lost.", name);
            o->pval = 0;
        }
        break;
    case backfire::lose_one:
        msg_printf(stack ? "Wild magic consumes one of your %s!" : "Wild magic consumes your %s!", name);
        // Charges are pooled, so the wands left in the stack are emptied too.
        if (o->tval == TV_WAND) o->pval = 0;
        use_up(item, 1, true);
        break;
    case backfire::lose_all:
        msg_printf(stack ? "Wild magic consumes all your %s!" : "Wild magic consumes your %s!", name);
        use_up(item, 999, true);
        break;
    }
}

void fail_recharge(int item, object_type* o) {
    if (!object_is_artifact(o)) {
        apply_backfire(item, o, choose_backfire(o));
        return;
    }
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, o, 1, 3);
    msg_printf("The recharging backfires - %s is completely drained!", name);
    if (o->tval == TV_ROD_MAIN)
        o->timeout = 0;
    else
        o->pval = 0;
}

} // namespace

bool recharge(int power) {
    // Set before the prompt, which uses this filter to decide what may be chosen.
    item_tester_hook = item_tester_hook_recharge;
    int item;
    if (!get_item_aux(&item, "Recharge which item? ", "You have nothing to recharge.", USE_INVEN | USE_FLOOR))
        return false;
    object_type* o = get_object(item);
    if (!o) return false;
    int lev = object_kind_of(o)->level;
    u32 f4 = object_flag_word(o, 3);
    bool okay =
        o->tval == TV_ROD_MAIN ? recharge_rod(o, power, lev, f4) : recharge_charges(o, power, lev, f4);
    // Marked whether or not the try worked, and before a backfire can use the object up.
    o->art_flags4 |= TR4_RECHARGED;
    if (!okay) fail_recharge(item, o);
    player->notice |= PN_COMBINE | PN_REORDER;
    player->window |= PW_INVEN;
    // True means the try was made; a backfire still answers true.
    return true;
}
