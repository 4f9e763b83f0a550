// Steps shared by the trading actions of the store screen.
#include "game/store_trade_helpers.h"

#include <algorithm>
#include <climits>

#include "foundation/messages.h"
#include "game/game_state.h"
#include "game/store_commands.h"
#include "game/store_type.h"
#include "game/stores.h"
#include "objects/item_labels.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_stack.h"
#include "objects/pack.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {
// Carries a trade from the choice of a stock entry on the page shown to the redraw once goods have
// left. The steps work on current_store and on list_top, the stock index of the page's first row.
// A caller picks an entry, splits off a copy of the wanted amount, passes it to stock_to_pack and
// then calls the matching redraw step, which expects the stock to be counted down and compacted
// already.
constexpr int PAGE = 12;
constexpr int RESTOCK_PASSES = 10;
} // namespace

s32 store_total(s64 each, s64 amount) {
    // 3,000,000 each times 1,000 is 3,000,000,000, which is cut to INT32_MAX instead of wrapping;
    // a negative product gives 0.
    return s32(std::clamp<s64>(each * amount, 0, INT32_MAX));
}

bool store_is_locked() {
    return current_store->opening_turn >= turn;
}

bool choose_on_page(int* e, const char* prompt) {
    // With 15 objects and list_top 12, last is 2, and choosing row 1 gives stock index 13.
    const int last = std::min(current_store->stock_count - list_top, PAGE) - 1;
    if (last < 0 || !choose_stock_item(e, prompt, 0, last)) return false;
    *e += list_top;
    return true;
}

object_type stock_share(const object_type* entry, int amount) {
    return object_stack_share(entry, amount);
}

void stock_to_pack(int e, object_type* copy, int amount) {
    object_type* entry = &current_store->stock[e];
    object_stack_give_share(entry, copy);
    const s16 slot = inven_carry(copy, false);
    if (slot >= 0) {
        char name[OBJECT_NAME_SIZE];
        object_desc_buf(name, get_object(slot), 1, 3);
        msg_printf("You have %s (%c).", name, index_to_label(slot));
    }
    process_pending_flags();
    stock_change_count(e, -amount);
    stock_compact(e);
}

void after_home_take(int e) {
    const store_type* st = current_store;
    if (!st->stock_count) {
        list_top = 0;
        show_stock_page();
    } else if (e < st->stock_count && st->stock[e].k_idx && st->stock[e].number) {
        show_stock_page();
    } else {
        // The last page has lost its only row: 12 objects left with list_top 12 steps back to 0.
        if (st->stock_count <= list_top) list_top -= PAGE;
        show_stock_page();
    }
}

void after_stock_taken(int e) {
    if (current_store->stock_count) {
        after_home_take(e);
        return;
    }
    if (owner_retires()) {
        msg_print("The shopkeeper retires.");
        store_new_owner(current_store_index);
    } else {
        msg_print("The shopkeeper brings out some new stock.");
    }
    for (int i = 0; i < RESTOCK_PASSES; i++)
        store_maintain(player->town_num, current_store_index);
    list_top = 0;
    show_stock_page();
}
