// The alchemist command: its conditions, its five actions, recharging and the shared hand-overs.
#include "magic/alchemist_command.h"

#include <cctype>
#include <cstring>

#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "game/game_state.h"
#include "magic/alchemist_knowledge.h"
#include "magic/alchemist_recipe_screens.h"
#include "magic/alchemist_recipes.h"
#include "magic/item_recharge.h"
#include "objects/floor.h"
#include "objects/inventory_lists.h"
#include "objects/item_commands.h"
#include "objects/item_prompt.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Runs one alchemy action per command: lessons owed are given first, then gloves and confusion are
// checked, and one key picks the action. Recharging is done here, while the other actions share
// the helpers for blanks, rod tips and handing objects over. Adding or removing essences can shift
// pack slots, so the helpers either finish with an object before the pack changes or find it again
// by its saved contents.
constexpr int SV_SET_OF_LEATHER_GLOVES = 1;

struct blank_base {
    int tval, sval;
};

constexpr blank_base blank_bases[] = {
    {.tval = TV_BOTTLE, .sval = 1},  {.tval = TV_AMULET, .sval = 16}, {.tval = TV_RING, .sval = 50},
    {.tval = TV_STAFF, .sval = 2},   {.tval = TV_WAND, .sval = 2},    {.tval = TV_ROD, .sval = 0},
    {.tval = TV_SCROLL, .sval = 53},
};

bool wears_leather_gloves() {
    const object_type& hands = player->inventory_real[INVEN_HANDS];
    return hands.k_idx && hands.tval == TV_GLOVES && hands.sval == SV_SET_OF_LEATHER_GLOVES;
}

// The action's key, or 0 when the command ends.
char choose_action() {
    // Asks again on an unknown key. Escape and space give 0, which the command's switch lets fall
    // through to doing nothing.
    for (;;) {
        char key = 0;
        if (!prompt_for_key("[P]ower, [R]echarge or [L]eech an item, [E]xtract essences, or recipe [B]ook?",
                            &key))
            return 0;
        if (key == ' ') return 0;
        char k = char(std::toupper(byte(key)));
        if (k == 'P' || k == 'E' || k == 'R' || k == 'L' || k == 'B') return k;
    }
}

// One staff of a stack is split off to change alone; the stack keeps the rest. FALSE for a lone object.
bool split_one_staff(int item, object_type* o, object_type* split) {
    // Wands are not split: a recharged stack of wands has its shared pval raised as a whole.
    if (o->tval != TV_STAFF || o->number < 2) return false;
    object_copy(split, o);
    split->number = 1;
    use_up(item, 1, true);
    return true;
}

} // namespace

int alchemist_blank_sval(int tval) {
    // Potions have no table row of their own; either potion tval becomes TV_BOTTLE and yields sval
    // 1.
    if (tval == TV_POTION || tval == TV_POTION2) tval = TV_BOTTLE;
    for (const blank_base& b : blank_bases)
        if (b.tval == tval) return b.sval;
    return -1;
}

void alchemist_hand_over(object_type* o_ptr) {
    // An empty object is skipped, so callers may pass a split or remainder that was never filled.
    // The wipe at the end makes a second call harmless for the same reason.
    if (!o_ptr->k_idx) return;
    if (inven_carry_okay(o_ptr))
        inven_carry(o_ptr, false);
    else
        drop_near(o_ptr, 0, player->py, player->px);
    object_wipe(o_ptr);
}

int alchemist_slot_again(int item, const object_type& saved) {
    // A negative number is not a pack slot, so shifts in the pack leave it valid.
    if (item < 0) return item;
    // The match is byte for byte over the whole record. The object must therefore not be altered
    // between saving it and this call, not even by marking it known.
    for (int i = 0; i < INVEN_PACK; i++)
        if (std::memcmp(&player->inventory_real[i], &saved, sizeof saved) == 0) return i;
    return -1;
}

void detach_rod_tip(object_type* o_ptr) {
    if (!o_ptr->pval) return;
    // A rod's pval holds the sval of its tip, and 0 means it has none.
    s16 k_idx = lookup_kind(TV_ROD, o_ptr->pval);
    // A tip only of a kind the module has; the rod keeps an unknown tip.
    if (!k_idx) return;
    object_type tip;
    object_prep(&tip, k_idx);
    // A stack of rods gives up one tip for each rod.
    tip.number = o_ptr->number;
    object_aware(&tip);
    object_known(&tip);
    // Cleared before the tip is handed over, since carrying it may shift the pack and leave o_ptr
    // at another slot.
    o_ptr->pval = 0;
    player->update |= PU_BONUS;
    alchemist_hand_over(&tip);
}

void alchemist_recharge() {
    item_tester_hook = item_tester_hook_recharge;
    int item;
    if (!get_item_aux(&item, "Recharge which item? ", "You have no rechargable items.",
                      USE_INVEN | USE_FLOOR))
        return;
    object_type* o = get_object(item);
    if (!o || !o->k_idx) return;
    // A check that takes nothing; failing it costs no turn.
    if (!alchemist_essences(o->tval, o->sval, 0, ALCHEMIST_CHECK, true)) {
        msg_print("You don't have the essences to recharge this item.");
        return;
    }
    energy_use = 100;
    object_type split;
    // The wiped record doubles as a sign: k_idx stays 0 unless a staff was split off, and the
    // lines below choose between split and o by it.
    object_wipe(&split);
    if (split_one_staff(item, o, &split))
        split.pval++;
    else
        o->pval++;
    // Taken last: an emptied essence stack leaves the pack and moves the slots after it.
    alchemist_essences(split.k_idx ? split.tval : o->tval, split.k_idx ? split.sval : o->sval, 0,
                       ALCHEMIST_CONSUME, true);
    alchemist_hand_over(&split);
}

void do_cmd_alchemist() {
    // Comes before the conditions, so lessons are given even when the command is then refused.
    alchemist_check_levels();
    if (!wears_leather_gloves()) {
        msg_print("You must wear gloves in order to do alchemy.");
        return;
    }
    if (player->confused) {
        msg_print("You are too confused!");
        return;
    }
    switch (choose_action()) {
    case 'P':
        alchemist_power();
        break;
    case 'R':
        alchemist_recharge();
        break;
    case 'E':
        alchemist_extract(false);
        break;
    case 'L':
        alchemist_extract(true);
        break;
    case 'B':
        alchemist_recipe_book();
        break;
    default:
        break;
    }
}
