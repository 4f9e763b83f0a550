// Examining stock, stealing from a store, and ordering an object for the black market.
#include <algorithm>
#include <climits>

#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/store_commands.h"
#include "game/store_haggle.h"
#include "game/store_trade_helpers.h"
#include "game/store_type.h"
#include "game/stores.h"
#include "objects/floor.h"
#include "magic/book_browse.h"
#include "objects/object_desc.h"
#include "objects/object_examine.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/object_value.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "player/pending_work.h"
#include "player/skills.h"
#include "player/wish_text.h"

namespace {

// Handles three requests outside ordinary trade. Examining and stealing pick an entry from the
// current store's stock; a theft works on a copy, and the stock changes only once the checks and
// the roll have passed. Ordering matches typed text to an object and, if the player agrees to pay,
// adds it to the black market's stock. For that time current_store points to the market, and it is
// set back afterwards.
constexpr int REQUEST_LENGTH = 80;

// Whether the theft is seen; a small n is never caught, and no draw is made for it.
bool theft_caught(const object_type* copy, int amount) {
    const s64 s = get_skill_scale(SKILL_STEALING, 15);
    // Weight and amount raise the risk; skill and dexterity lower it. Weight 50, 2 pieces, s = 5
    // and a dexterity index of 10 give 100 / 10 + 40 - 10 - 5 = 35.
    const s64 n = s64(copy->weight) * amount / (s + 5) + 40 - player->stat_ind[A_DEX] - s;
    // Draws run from 0 to n - 1, so up to n = 11 none can exceed 10. With n = 35, the draws 11 to
    // 34 mean being caught, 24 chances in 35.
    if (n <= 11) return false;
    return rand_div_int(s32(std::min<s64>(n, INT32_MAX))) > 10;
}

void caught_stealing() {
    say_kicked_out();
    store_type* st = current_store;
    // The whole bargaining record is wiped, good and bad alike.
    st->insults = 0;
    st->good_buys = 0;
    st->bad_buys = 0;
    // With a draw of 0 to 499999, the opening turn lies 500001 to 1000000 turns ahead.
    st->opening_turn = turn + 500001 + rand_div_int(500000);
}

} // namespace

void store_cmd_examine() {
    if (!current_store->stock_count) {
        msg_print(current_store_index == STORE_HOME ? "Your home is empty."
                  : store_is_museum(current_store)  ? "Museum is empty."
                                                    : "I am currently out of stock.");
        return;
    }
    int e = 0;
    if (!choose_on_page(&e, "Which item do you want to examine? ")) return;
    object_type* o = &current_store->stock[e];
    if (wizard) {
        // A copy is dropped, so the stock entry keeps its number and place.
        object_type copy = *o;
        drop_near(&copy, -1, player->py, player->px);
    }
    // Without this flag on the stock entry the command ends here, even for an item in the player's
    // own home.
    if (!(o->ident & IDENT_MENTAL)) {
        msg_print("You have no special knowledge about that item.");
        return;
    }
    // The name the stock line shows: a store names its wares in full even before the player knows them.
    char name[OBJECT_NAME_SIZE];
    if (current_store_index != STORE_HOME && !store_is_museum(current_store))
        object_desc_store(name, o, 1, 3);
    else
        object_desc_buf(name, o, 1, 3);
    msg_printf("Examining %s...", name);
    if (o->tval >= TV_BOOK)
        do_cmd_browse_aux(o);
    else if (!object_out_desc(o, nullptr, false, true))
        msg_print("You see nothing special.");
}

void store_cmd_steal() {
    if (current_store_index == STORE_HOME) {
        msg_print("You can't steal from your home!");
        return;
    }
    if (!current_store->stock_count) {
        msg_print("There is no item to steal.");
        return;
    }
    int e = 0;
    if (!choose_on_page(&e, "Which item do you want to steal? ")) return;
    object_type* entry = &current_store->stock[e];
    // One piece is tried first, so a player with no room is told before being asked for a
    // quantity. The check is repeated for the chosen amount, which may not fit.
    object_type copy = stock_share(entry, 1);
    if (!inven_carry_okay(&copy)) {
        msg_print("You cannot carry that many different items.");
        return;
    }
    const int amount = entry->number > 1 ? get_quantity(nullptr, entry->number) : 1;
    if (!amount) return;
    copy = stock_share(entry, amount);
    if (!inven_carry_okay(&copy)) {
        msg_print("You cannot carry that many items.");
        return;
    }
    // Rolled before anything moves, so a failed theft leaves stock and pack as they were.
    if (theft_caught(&copy, amount)) {
        caught_stealing();
        return;
    }
    object_aware(&copy);
    copy.found = OBJ_FOUND_STOLEN;
    copy.found_aux1 = s16(current_store->type_index);
    // The complement is an int, so it is cast back to byte before the flag is cleared.
    copy.ident &= byte(~IDENT_FIXED);
    copy.discount = 100;
    char name[OBJECT_NAME_SIZE];
    object_desc_buf(name, &copy, 1, 3);
    msg_printf("You steal %s.", name);
    copy.note = 0;
    // The stock may change from here on, so entry is not used again; after_stock_taken comes last
    // because it follows up on the removal.
    stock_to_pack(e, &copy, amount);
    after_stock_taken(e);
}

void order_item(s32 price) {
    store_type* const old_store = current_store;
    store_type* market = town_store(player->town_num, STORE_BLACK_MARKET);
    // Leaves before current_store is switched, so there is nothing to restore.
    if (!market) return;
    current_store = market;
    char request[REQUEST_LENGTH + 1] = "";
    char cleaned[REQUEST_LENGTH + 1];
    // Starts zeroed, as wish_match_object may fail. Payment is tried only after a match.
    object_type o{};
    if (get_string("Request what? ", request, REQUEST_LENGTH)) {
        clean_wish_text(request, cleaned);
        // An order that does not arrive is lost, and gives back the random artifact it named.
        if (wish_match_object(cleaned, &o) &&
            !order_item_pay(store_total(object_value_real(&o), 5), &o, price))
            object_release_artifact(&o);
    }
    // Reached after a cancelled prompt, a failed match and a refused payment alike, so the
    // player's own store is current again each time.
    current_store = old_store;
}

bool order_item_pay(int cost, object_type* o, s32 price) {
    msg_printf("It'll cost %i gold pieces. ", cost);
    if (!get_check("Do you wish to pay?")) return false;
    // The order action's price is taken afterwards: the purse must cover both.
    if (s64(cost) + price > player->au) {
        msg_print("You don't have enough money for it.");
        return false;
    }
    // The object is shelved before any gold is taken, so a full market costs the player nothing.
    if (store_add_item(o) < 0) {
        msg_print("There isn't enough room for it.");
        return false;
    }
    msg_print("The item has arrived to the Black Market.");
    // Only the object's cost is taken here; price was just part of the test above.
    player->au -= cost;
    player->redraw |= PR_GOLD;
    return true;
}
