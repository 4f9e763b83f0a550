// The alchemist's Extract and Leech: objects broken down into essences, devices drained charge by charge.
#include <cstdio>

#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/object_info.h"
#include "magic/alchemist_command.h"
#include "magic/alchemist_knowledge.h"
#include "magic/alchemist_recipes.h"
#include "objects/inventory_lists.h"
#include "objects/item_commands.h"
#include "objects/item_prompt.h"
#include "objects/lookup_kind.h"
#include "objects/object_examine.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

// Breaks objects down into essences, a charge or a piece at a time. alchemist_extract picks the
// item and builds an extraction record, whose step yields essences, may teach the recipe, and then
// drains one charge or destroys one piece. Remains gather in base and a split staff in drained,
// and both are handed over only after the last step, so they do not disturb the pack in between.
constexpr int SV_DEVICE_BLANK = 2;

// Decides drain or destroy at each step. A staff with pval 2 is drained twice, and at pval 0 the
// next step destroys it.
bool charged_device(const object_type* o) {
    return (o->tval == TV_STAFF || o->tval == TV_WAND) && o->pval > 0 && o->sval != SV_DEVICE_BLANK;
}

bool keeps_all_pvals(int tval) {
    return tval == TV_WAND || tval == TV_STAFF || tval == TV_RING || tval == TV_AMULET;
}

bool keeps_pval2(int tval) {
    return tval == TV_SHOT || tval == TV_ARROW || tval == TV_BOLT || tval == TV_INSTRUMENT;
}

// What is left of a destroyed object: its own kind bare of the ego, or the blank of its tval; a
// tval without a blank, or a blank kind the module lacks, leaves nothing.
bool make_base(const object_type* o, object_type* base) {
    int tval = o->tval, sval = o->sval;
    if (!o->name2) {
        sval = alchemist_blank_sval(tval);
        // The blank's sval belongs to the bottle tval, so the tval has to change with it: a potion
        // leaves TV_BOTTLE, sval 1.
        if (tval == TV_POTION || tval == TV_POTION2) tval = TV_BOTTLE;
    }
    // An sval of -1 means no blank, and the 0 kind then ends the attempt before base is touched.
    s16 k_idx = sval < 0 ? 0 : lookup_kind(tval, sval);
    if (!k_idx) return false;
    object_prep(base, k_idx);
    forced_magic_power = -99;
    apply_magic(base, 0, false, false, false);
    // Remains are handed back uncursed, even if apply_magic put a curse on the fresh object.
    if (base->ident & IDENT_CURSED) {
        base->art_flags3 &= ~(TR3_CURSED | TR3_HEAVY_CURSE);
        base->ident &= ~IDENT_CURSED;
    }
    // An ego object keeps its kind, so the numbers belonging to that kind carry over: an ego ring
    // with pval 3 leaves a plain ring with pval 3.
    if (o->name2 && keeps_all_pvals(o->tval)) {
        base->pval = o->pval, base->pval2 = o->pval2, base->pval3 = o->pval3;
    } else if (o->name2 && keeps_pval2(o->tval)) {
        base->pval2 = o->pval2;
    }
    object_aware(base);
    object_known(base);
    base->ident |= IDENT_STOREB;
    return true;
}

bool extract_essences(const object_type* o) {
    bool device = charged_device(o);
    // Draining a charge leaves the ego on the device, so it yields the essences of the plain kind.
    int ego = device ? 0 : o->name2;
    if (!alchemist_essences(o->tval, o->sval, ego, 1, true)) {
        msg_print("You cannot extract anything from that item.");
        return false;
    }
    // The second ego is an extra; its result is ignored because the first call already yielded
    // something.
    if (!device && o->name2b) alchemist_essences(o->tval, o->sval, o->name2b, 1, true);
    return true;
}

void maybe_gain_insight(object_type* o) {
    bool device = charged_device(o);
    bool known = (device || !o->name2) ? object_kind_of(o)->know : alchemist_knows_ego(o->name2);
    // Unknown items teach only on a roll of 0. What counts as known follows what was extracted:
    // the kind for a plain object or a charge, otherwise the ego.
    if (known || rand_div_int(3) != 0) return;
    msg_print("While destroying it, you gain insight into this item");
    if (get_skill(SKILL_ALCHEMY) >= 10) object_out_desc(o, nullptr, false, true);
    alchemist_learn_object(o);
}

// State of one run. While drained holds a staff, steps work on it and not on item, and it is wiped
// once destroyed so that the run returns to the stack.
struct extraction {
    int item;
    bool leech;
    object_type base{};    // what destroyed pieces leave, handed over at the end
    object_type drained{}; // a staff split off a stack to be drained alone

    // One piece or one charge; FALSE when the extraction ends.
    bool step() {
        object_type* o = drained.k_idx ? &drained : get_object(item);
        if (!o || !o->k_idx) return false;
        object_type saved;
        // Copied before essences are given, because the search for the moved slot compares the
        // whole record.
        object_copy(&saved, o);
        if (!extract_essences(o)) return false;
        // Extracted essences go into the pack and can move the item: find it again.
        if (!drained.k_idx) {
            item = alchemist_slot_again(item, saved);
            if (item == -1) return false;
            o = get_object(item);
        }
        // Learning and marking alter the record, so they wait until the slot has been found again,
        // and they come before the piece is used up.
        maybe_gain_insight(o);
        object_aware(o);
        object_known(o);
        if (charged_device(o)) return drain(o);
        return destroy(o);
    }
    bool drain(object_type* o) {
        // Wands, lone staffs and the split staff are drained in place. From a stack of 3 staffs
        // with pval 2, one is split off with pval 1 and 2 stay untouched.
        if (o == &drained || o->tval != TV_STAFF || o->number < 2) {
            o->pval--;
            return true;
        }
        object_copy(&drained, o);
        drained.number = 1;
        use_up(item, 1, true);
        drained.pval--;
        return true;
    }
    bool destroy(object_type* o) {
        // The first piece builds the remains and later ones only raise the count: three potions
        // leave one record of 3 bottles. If no base could be made it stays empty.
        if (base.k_idx)
            base.number++;
        else
            make_base(o, &base);
        if (o == &drained) {
            object_wipe(&drained);
            return true;
        }
        // Read before use_up, after which o may no longer be this item.
        bool last = o->number <= 1;
        use_up(item, 1, true);
        return !last;
    }
    // Asks for more than one, so leeching a stack of 3 potions destroys two and stops with one
    // left.
    bool stack_left() {
        const object_type* o = get_object(item);
        return o && o->k_idx && o->number > 1;
    }
};

bool extract_refused(const object_type* o) {
    if ((o->tval == TV_WAND || o->tval == TV_STAFF) && (o->art_flags4 & TR4_RECHARGED)) {
        msg_print("You cannot extract essences after it's been magically recharged.");
        return true;
    }
    return false;
}

} // namespace

bool item_tester_hook_extractable(const object_type* o) {
    if (o->tval == TV_RANDART || o->name1 || o->art_name) return false;
    if (object_kind_of(o)->flags3 & TR3_NORM_ART) return false;
    if (o->ident & IDENT_CURSED) return false;
    // A rod with a tip qualifies without a recipe, because extracting from it just takes the tip
    // off.
    if (o->tval == TV_ROD_MAIN && o->pval) return true;
    return alchemist_recipe_exists(o->tval, o->sval, o->name2, o->name1 != 0);
}

void alchemist_extract(bool leech) {
    item_tester_hook = item_tester_hook_extractable;
    int item;
    if (!get_item_aux(&item, "Extract from which item? ", "You have no item to extract power from.",
                      USE_INVEN | USE_FLOOR))
        return;
    object_type* o = get_object(item);
    if (!o || !o->k_idx || extract_refused(o)) return;
    // The turn is spent only once the item is accepted.
    energy_use = 100;
    if (o->tval == TV_ROD_MAIN && o->pval) {
        detach_rod_tip(o);
        return;
    }
    extraction x{.item = item, .leech = leech};
    // Plain extraction ends after one step. Leeching goes on while a split staff is still in hand,
    // even if the stack itself is down to one.
    while (x.step() && x.leech && (x.drained.k_idx || x.stack_left())) {
    }
    // Either may be empty, which alchemist_hand_over ignores. A staff is still here when the run
    // stopped before it was destroyed.
    alchemist_hand_over(&x.drained);
    alchemist_hand_over(&x.base);
    player->notice |= PN_COMBINE | PN_REORDER;
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
}
