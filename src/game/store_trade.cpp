// Buying from and selling to a store, taking from and dropping in the home, donating to a museum. Every
// refusal leaves stock, pack and gold as they were; gold changes hands only with the object.
#include <algorithm>
#include <climits>

#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "game/store_commands.h"
#include "game/store_haggle.h"
#include "game/store_trade_helpers.h"
#include "game/store_type.h"
#include "game/stores.h"
#include "gamedata/options.h"
#include "gamedata/store_info.h"
#include "game/game_state.h"
#include "objects/inventory_lists.h"
#include "objects/item_labels.h"
#include "objects/item_prompt.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/object_stack.h"
#include "objects/object_value.h"
#include "objects/pack.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Carries out the player's two trading commands, purchase and sell, which also serve as take and
// drop in the home and as donation in a museum. Each command chooses an object, asks for an amount
// and works on a copy of that many, so refusals can be made before anything moves. Sales and
// purchases then settle a price, by haggling unless it is fixed, and only after that do gold and
// object change hands. Callees read the store from current_store and current_store_index, and
// show_placed turns the list to the page where an object landed.
constexpr int SOUND_BUY = 26, SOUND_SELL = 27;

// The most the player may buy of the entry at best gold each; 0 when not one.
int most_affordable(const object_type* entry, s32 best) {
    // Home goods and free goods are limited by number alone. This also keeps a zero price from
    // reaching the division below.
    if (current_store_index == STORE_HOME || best == 0) return std::min<int>(99, entry->number);
    // Automatic haggling charges a tenth more, so the limit uses that price: with best at 100 and
    // 350 gold, 350 / 110 allows 3.
    const s64 each = auto_haggle ? s64(best) + best / 10 : best;
    return int(std::min<s64>(player->au / each, entry->number));
}

// The amount to take of entry e; 0 ends the command.
int purchase_amount(const object_type* entry, s32 best) {
    // A single object needs no question about the amount, and whether it can be paid is left to
    // settle_purchase.
    if (entry->number == 1) return 1;
    if (current_store_index != STORE_HOME && (entry->ident & IDENT_FIXED))
        msg_printf("That costs %ld gold per item.", best);
    const int most = most_affordable(entry, best);
    if (!most) {
        msg_print("You do not have enough gold to buy one.");
        return 0;
    }
    return get_quantity(nullptr, most);
}

// The agreed price of a purchase from a selling store, or false when it does not happen.
bool settle_purchase(int e, object_type* copy, int amount, s32 best, s32* price) {
    object_type* entry = &current_store->stock[e];
    if (entry->ident & IDENT_FIXED) {
        *price = store_total(best, amount);
    } else {
        char name[OBJECT_NAME_SIZE];
        object_desc_store(name, copy, 1, 3);
        msg_printf("Buying %s (%c).", name, 'a' + e);
        msg_print(nullptr);
        // haggle_purchase returns true when no deal was made. The lock is tested as well, because
        // insults during the haggling can close the store.
        if (haggle_purchase(copy, price) || store_is_locked()) return false;
    }
    // Paying the full final price proves it to the player, so the entry keeps that price and later
    // purchases skip the haggling.
    if (*price == store_total(best, amount)) entry->ident |= IDENT_FIXED;
    if (*price > player->au) {
        msg_print("You do not have enough gold.");
        return false;
    }
    return true;
}

void buy_from_store(int e, object_type* copy, int amount, s32 best) {
    s32 price = 0;
    if (!settle_purchase(e, copy, amount, best, &price)) return;
    // The gold goes only with the object: the pack is asked again right before paying.
    if (!inven_carry_okay(copy)) {
        msg_print("You cannot carry that many items.");
        return;
    }
    say_deal_comment();
    play_sound(SOUND_BUY);
    forgive_insult();
    // settle_purchase has already refused a price above the player's gold, so this cannot go below
    // zero.
    player->au -= price;
    show_store_gold();
    // The kind becomes known before the object is described, so the message names what was really
    // bought.
    object_aware(copy);
    copy->found = OBJ_FOUND_STORE;
    copy->found_aux1 = s16(current_store->type_index);
    // The fixed price belongs to the store's entry and must not follow the object into the pack.
    copy->ident &= byte(~IDENT_FIXED);
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, copy, 1, 3);
    msg_printf("You bought %s for %ld gold.", name, price);
    copy->note = 0;
    stock_to_pack(e, copy, amount);
    after_stock_taken(e);
}

// Takes amount objects out of the pack slot; a wand keeps the charges that stay with it.
void pack_give_up(int item, const object_type* copy, int amount) {
    // The charges are shared out while the slot still has its full count; after the decrease the
    // split would be wrong, and after inven_item_optimize the slot may hold another object.
    object_stack_give_share(get_object(item), copy);
    inven_item_increase(item, -amount);
    inven_item_describe(item);
    inven_item_optimize(item);
    process_pending_flags();
}

void show_placed(int at) {
    // A negative index means the object was merged nowhere and stored nowhere, so the page stays
    // as it is.
    if (at < 0) return;
    list_top = (at / 12) * 12;
    show_stock_page();
}

void sell_to_store(int item, object_type* copy, int amount) {
    object_type* o = get_object(item);
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, copy, 1, 3);
    msg_printf("Selling %s (%c).", name, index_to_label(item));
    msg_print(nullptr);
    s32 price = 0;
    // As in a purchase, true means no deal. Nothing has been taken from the pack yet, so leaving
    // here needs no undoing.
    if (haggle_sale(copy, &price) || store_is_locked()) return;
    say_deal_comment();
    play_sound(SOUND_SELL);
    forgive_insult();
    // The sum is made in 64 bits and capped at the largest 32-bit number; otherwise a very rich
    // player could end up with negative gold.
    player->au = s32(std::min<s64>(s64(player->au) + price, INT32_MAX));
    show_store_gold();
    // The guess must be taken before the object is identified below, since the gap between it and
    // the true value drives the shopkeeper's reaction.
    const s32 guess = store_total(object_value(copy), amount);
    object_aware(o);
    object_known(o);
    player->notice |= PN_COMBINE | PN_REORDER;
    player->window |= PW_INVEN | PW_EQUIP | PW_PLAYER;
    // The sold share is split from the pack object after identification, so it carries the new
    // knowledge and its value is the true one.
    object_type sold = object_stack_share(o, amount);
    sold.note = 0;
    const s32 value = store_total(object_value(&sold), amount);
    object_desc_buf(name, &sold, 1, 3);
    msg_printf("You sold %s for %ld gold.", name, price);
    react_to_sale(price, value, guess);
    // The original pointer should not be used past this call, as the slot may have been emptied or
    // refilled.
    pack_give_up(item, &sold, amount);
    show_placed(store_add_item(&sold));
}

void donate_to_museum(int item, object_type* copy, int amount) {
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, copy, 1, 0);
    msg_print("Once you donate something, you cannot take it back.");
    // The question shows the object without its full description, and identification waits for a
    // yes, so a player cannot learn what it is and then back out.
    if (!get_check(format_shared("Do you really want to donate %s?", name))) return;
    object_aware(copy);
    object_known(copy);
    copy->ident |= IDENT_MENTAL;
    object_desc_buf(name, copy, 1, 3);
    msg_printf("You donate %s (%c).", name, index_to_label(item));
    // Identification went to the copy alone; whatever stays in the pack keeps its old state.
    pack_give_up(item, copy, amount);
    show_placed(home_add_item(copy));
}

void drop_in_home(int item, object_type* copy, int amount) {
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, copy, 1, 3);
    msg_printf("You drop %s (%c).", name, index_to_label(item));
    pack_give_up(item, copy, amount);
    show_placed(home_add_item(copy));
}

// Refuses a cursed object the player cannot part with.
bool cursed_refusal(int item, const object_type* o) {
    if (!(o->ident & IDENT_CURSED)) return false;
    // A cursed object that is worn is refused outright. One in the pack is refused only if it has
    // the no-drop curse.
    if (item >= INVEN_WIELD) {
        msg_print("Hmmm, it seems to be cursed.");
        return true;
    }
    u32 f1, f2, f3, f4, f5, esp;
    // The real flags are used here, not the known ones, so an undiscovered curse still holds the
    // object.
    object_flags(o, &f1, &f2, &f3, &f4, &f5, &esp);
    if (!(f4 & TR4_CURSE_NO_DROP)) return false;
    msg_print("Hmmm, you seem to be unable to drop it.");
    return true;
}

bool choose_item_to_sell(int* item) {
    const bool home = current_store_index == STORE_HOME, museum = store_is_museum(current_store);
    // The filter is global, so it is set just for this prompt and cleared after it; left in place
    // it would narrow later prompts too.
    item_tester_hook = store_accepts_item;
    const bool chosen = get_item_aux(item,
                                     home     ? "Drop which item? "
                                     : museum ? "Donate which item?"
                                              : "Sell which item? ",
                                     home     ? "You have nothing to drop."
                                     : museum ? "You have nothing to donate."
                                              : "You have nothing that I want.",
                                     USE_INVEN | USE_EQUIP);
    item_tester_hook = nullptr;
    return chosen;
}

} // namespace

void store_cmd_purchase() {
    const bool home = current_store_index == STORE_HOME;
    if (store_is_museum(current_store)) {
        msg_print("You cannot take items from museum!");
        return;
    }
    if (!current_store->stock_count) {
        msg_print(home ? "Your home is empty." : "I am currently out of stock.");
        return;
    }
    int e = 0;
    if (!choose_on_page(&e, home ? "Which item do you want to take? " : "Which item are you interested in? "))
        return;
    object_type* entry = &current_store->stock[e];
    // A share of one is tested first, to turn the player away before the amount is asked if not
    // even one fits. The full amount is tested again below.
    object_type copy = stock_share(entry, 1);
    if (!inven_carry_okay(&copy)) {
        msg_print("You cannot carry that many different items.");
        return;
    }
    // The price is for one object. Where no owner is set, as can happen in the home, a greed of
    // 100 stands in.
    const s32 best = store_price(&copy, current_owner ? current_owner->final_greed : 100, false);
    const int amount = purchase_amount(entry, best);
    if (!amount) return;
    copy = stock_share(entry, amount);
    if (!inven_carry_okay(&copy)) {
        msg_print("You cannot carry that many items.");
        return;
    }
    if (home) {
        stock_to_pack(e, &copy, amount);
        after_home_take(e);
    } else {
        buy_from_store(e, &copy, amount, best);
    }
}

void store_cmd_sell() {
    int item = 0;
    if (!choose_item_to_sell(&item) || item < 0) return;
    object_type* o = get_object(item);
    if (cursed_refusal(item, o)) return;
    // A lone object skips the question. An answer of 0 ends the command with nothing changed.
    const int amount = o->number > 1 ? get_quantity(nullptr, o->number) : 1;
    if (!amount) return;
    object_type copy = object_stack_share(o, amount);
    const bool home = current_store_index == STORE_HOME, museum = store_is_museum(current_store);
    // The note is dropped only when selling; objects put in the home or a museum keep theirs.
    if (!home && !museum) copy.note = 0;
    // Room is checked on the exact share before any haggling or confirmation, so no deal is struck
    // over an object the store cannot hold.
    if (!store_has_room(&copy)) {
        msg_print(home     ? "Your home is full."
                  : museum ? "Museum is full."
                           : "I have not the room in my store to keep it.");
        return;
    }
    if (home)
        drop_in_home(item, &copy, amount);
    else if (museum)
        donate_to_museum(item, &copy, amount);
    else
        sell_to_store(item, &copy, amount);
}
