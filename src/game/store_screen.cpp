// The store screen: its layout, the stock lines, choosing a stock object, and the visit's loop.
#include "game/store_commands.h"

#include <algorithm>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/view.h"
#include "foundation/colors.h"
#include "foundation/command_reader.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/repeat_buffer.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/arena.h"
#include "game/building_actions.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "game/store_haggle.h"
#include "game/store_type.h"
#include "game/stores.h"
#include "gamedata/options.h"
#include "gamedata/pref_tables.h"
#include "gamedata/store_info.h"
#include "objects/inventory_lists.h"
#include "objects/item_labels.h"
#include "objects/object_desc.h"
#include "objects/object_list.h"
#include "objects/pack.h"
#include "platform/display.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Runs a visit to a store, the home or a museum, from the checks at the door to the redraw of the
// level afterwards. Entry finds the store, runs its overdue maintenance and has open_store set
// current_store, current_store_index, current_owner and list_top, which the drawing code and the
// commands then read. The visit loop draws the menu, handles one key, settles pending updates and
// pack overflow, and repeats until leaving_store is set or the store becomes locked. Screen rows
// are worked out from PAGE and the picture zoom, so the stock list, gold line and menu move
// together.
constexpr int PAGE = 12;
constexpr int MAINTENANCE_PERIOD = 10000;
constexpr int MAINTENANCE_PASSES_MAX = 10;

// The result is at least 1 even if zoom_factor is 0, since a zero here would put all entries on
// the same row.
int zoom() {
    return show_store_graph ? std::max<int>(zoom_factor, 1) : 1;
}
int entry_row(int i) {
    return 6 + i * zoom();
}
// One row is left between the last entry and the gold for the "-more-" mark. At zoom 1 the entries
// take rows 6 to 17, the mark can reach row 18, and the gold stands on row 19.
int gold_row() {
    return PAGE * zoom() + 7;
}
int command_row() {
    return PAGE * zoom() + 9;
}

// The home is told by its index, while a museum is told by its store record, so both
// current_store_index and current_store must be set before either test.
bool in_home() {
    return current_store_index == STORE_HOME;
}
bool selling_store() {
    return !in_home() && !store_is_museum(current_store);
}

void draw_titles() {
    const store_type* st = current_store;
    if (in_home()) {
        put_str_white("Your Home", 3, 30);
    } else if (store_is_museum(st)) {
        put_str_white(store_type_name(st), 3, 30);
    } else {
        // An owner number outside the owner table leaves current_owner null; the title then shows
        // an empty name and a purse of 0.
        put_str_white(current_owner && ow_name ? ow_name + current_owner->name : "", 3, 10);
        put_str_white(
            format_shared("%s (%ld)", store_type_name(st), current_owner ? current_owner->purse : 0), 3, 50);
    }
    put_str_white("Item Description", 5, 3);
    if (show_weights) put_str_white("Weight", 5, selling_store() ? 60 : 70);
    if (selling_store()) put_str_white("Price", 5, 72);
}

// The price column of a selling store's line, and whether the player can pay it.
void draw_entry_price(object_type* o, int row) {
    s32 price;
    const char* form = "%9ld  ";
    // An entry with IDENT_FIXED shows the final price, marked F, because buying it skips the
    // haggling. Both forms have the same width, so a redraw covers an older mark.
    if (o->ident & IDENT_FIXED) {
        price = store_price(o, current_owner->final_greed, false);
        form = "%9ld F";
    } else if (auto_haggle) {
        price = store_price(o, current_owner->final_greed, false);
        // With automatic haggling the shown price is the final one plus a tenth, unless the
        // player's record with this store makes haggling needless: a final price of 200 shows as
        // 220. The sum is made in 64 bits and capped, so a huge price cannot wrap to a negative
        // one.
        if (!haggle_unneeded(price)) price = s32(std::min<s64>(s64(price) + price / 10, INT32_MAX));
    } else {
        price = store_price(o, current_owner->asking_greed, false);
    }
    c_put_str(price > player->au ? TERM_L_DARK : TERM_WHITE, format_shared(form, price), row, 68);
}

// Erases a line, with every row of a zoomed picture.
void clear_entry(int i) {
    for (int z = 0; z < zoom(); z++)
        prt("", entry_row(i) + z, 0);
}

// The "You may:" area of a store.
void draw_command_area() {
    clear_from(command_row());
    c_put_str(TERM_YELLOW, " ESC", command_row() + 1, 0);
    put_str_white(") Exit.", command_row() + 1, 4);
    if (current_store->stock_count > PAGE) {
        c_put_str(TERM_YELLOW, " SPACE", command_row() + 2, 0);
        put_str_white(") Next page", command_row() + 2, 6);
    }
    put_str_white("You may: ", command_row(), 0);
    show_building_actions(current_store);
}

void draw_home_menu() {
    clear_from(command_row());
    put_str_white(" ESC) Exit from Building.", command_row() + 1, 0);
    if (current_store->stock_count > PAGE) put_str_white(" SPACE) Next page of stock", command_row() + 2, 0);
    put_str_white(" g) Get an item.", command_row() + 1, 31);
    put_str_white(" d) Drop an item.", command_row() + 2, 31);
    put_str_white(" x) eXamine an item.", command_row() + 1, 56);
    put_str_white("You may: ", command_row(), 0);
}

// The catch-up maintenance of a visit: one pass per 10,000 turns since the last, at most ten.
void catch_up(int town, int store, store_type* st) {
    // Only whole periods count: 25,000 turns give 2 passes, 250,000 give 25 and are cut to 10.
    const s64 n =
        std::min<s64>((s64(turn) - st->last_visit_turn) / MAINTENANCE_PERIOD, MAINTENANCE_PASSES_MAX);
    // With no full period the stamp stays as it was, so short visits still add up to a pass.
    // Moving it here would let a player who calls often keep the stock from ever changing.
    if (!n) return;
    for (s64 i = 0; i < n; i++)
        store_maintain(town, store);
    st->last_visit_turn = turn;
}

// Pack overflow in a store: the visit ends, or in the home the object is dropped into it.
void handle_store_overflow() {
    object_type* o = &player->inventory_real[INVEN_PACK];
    if (!o->k_idx) return;
    if (!in_home()) {
        msg_print("Your pack is so full that you flee the store...");
        leaving_store = true;
        return;
    }
    // The room is checked before the pack is touched, so a full home ends the visit with the
    // object still in the overflow slot.
    if (!store_has_room(o)) {
        msg_print("Your pack is so full that you flee your home...");
        leaving_store = true;
        return;
    }
    char name[OBJECT_NAME_SIZE];
    msg_print("Your pack overflows!");
    // The copy must be taken before the slot is emptied below, as it is what goes into the home.
    object_type copy = *o;
    object_desc_buf(name, &copy, 1, 3);
    msg_printf("You drop %s (%c).", name, index_to_label(INVEN_PACK));
    inven_item_increase(INVEN_PACK, -255);
    inven_item_describe(INVEN_PACK);
    inven_item_optimize(INVEN_PACK);
    process_pending_flags();
    const int at = home_add_item(&copy);
    if (at >= 0) {
        // Turns to the page that holds the object: index 17 gives 17 / 12 * 12 = 12, the second
        // page.
        list_top = (at / PAGE) * PAGE;
        show_stock_page();
    }
}

// The loop of a visit; TRUE when a key asked for the level to be left.
bool store_visit_loop(bool remote) {
    bool leave_level = false;
    while (!leaving_store) {
        prt("", 1, 0);
        // Charisma is noted before the key is handled; if the command changes it, for instance by
        // a change of equipment, the stock page is drawn again below.
        const s16 charisma = player->stat_use[A_CHR];
        if (remote)
            draw_home_menu();
        else
            draw_command_area();
        read_command();
        if (store_process_key()) leave_level = true;
        screen_busy = TRUE;
        process_notice_flags();
        process_pending_flags();
        handle_store_overflow();
        if (charisma != player->stat_use[A_CHR]) show_stock_page();
        // add_insult moves opening_turn into the future when the shopkeeper has had enough, and
        // this test then ends the visit.
        if (current_store->opening_turn >= turn) leaving_store = true;
    }
    return leave_level;
}

void open_store(int store, store_type* st) {
    forget_view();
    screen_busy = TRUE;
    command_count = 0;
    command_repeat = 0;
    command_new = 0;
    current_store_index = store;
    current_store = st;
    // Callers of the price code must allow for a null owner; show_stock_entry leaves the price
    // column out in that case.
    current_owner = st->owner < max_ow_idx ? &ow_info[st->owner] : nullptr;
    list_top = 0;
    show_store_screen();
    // The flag is still set from the end of the last visit, and store_visit_loop would not run
    // once if it were not cleared here.
    leaving_store = false;
}

void close_store() {
    screen_busy = FALSE;
    command_new = 0;
    item_list_shown = FALSE;
    msg_print(nullptr);
    Term_clear();
    // The store screen covered the map, so the view, the monsters and the main panels are all
    // marked to be worked out and drawn again.
    player->update |= PU_VIEW | PU_MON_LITE | PU_MONSTERS;
    player->redraw |= PR_EXTRA | PR_BASIC | PR_MAP;
    player->window |= PW_OVERHEAD;
}

// The store at the player's grid, or null with the refusal said.
store_type* store_here(int* index) {
    const cave_type* c = cave_grid ? &cave_grid[player->py][player->px] : nullptr;
    // The grid's special value is read as a store number only on a shop entrance. The caller's
    // index is written only on success.
    store_type* st = c && c->feat == FEAT_SHOP ? town_store(player->town_num, c->special) : nullptr;
    if (!st) {
        msg_print("You see no store here.");
        return nullptr;
    }
    *index = c->special;
    return st;
}

} // namespace

void show_store_gold() {
    prt("Gold Remaining: ", gold_row(), 53);
    put_str_white(format_shared("%9ld", player->au), gold_row(), 68);
}

void show_stock_entry(int i) {
    object_type* o = &current_store->stock[i];
    // The index counts through the whole stock, while row and letter count within the page: entry
    // 14 is the third line, letter c.
    const int row = entry_row(i % PAGE);
    c_prt(object_name_color(o), format_shared("%c) ", 'a' + i % PAGE), row, 0);
    int col = 3;
    if (show_store_graph) {
        draw_picture(col, row, o);
        col += (use_bigtile ? 2 : 1) * zoom() + 1;
    }
    char name[OBJECT_NAME_SIZE];
    const bool selling = selling_store();
    if (selling)
        object_desc_store(name, o, 1, 3);
    else
        object_desc_buf(name, o, 1, 3);
    // The cut keeps the name out of the next column. Without a picture the name starts at column
    // 3, so 58 characters end just before the weight at 61, and 65 just before column 68.
    const size_t cut = selling ? (show_weights ? 58 : 65) : (show_weights ? 65 : 75);
    name[std::min(cut, std::strlen(name))] = '\0';
    c_put_str(tval_attr_table[o->tval & 127], name, row, col);
    if (show_weights)
        put_str_white(format_shared(selling ? "%3d.%d" : "%3d.%d lb", o->weight / 10, o->weight % 10), row,
                      selling ? 61 : 68);
    if (selling && current_owner) draw_entry_price(o, row);
}

void show_stock_page() {
    const store_type* st = current_store;
    int k = 0;
    // The last page may be short: 15 entries with list_top at 12 draw 3 lines, and the rest are
    // cleared of the page shown before.
    for (; k < PAGE && list_top + k < st->stock_count; k++)
        show_stock_entry(list_top + k);
    // Down to the row under the last entry too, where the first page's "-more-" stood.
    for (int i = k; i <= PAGE; i++)
        clear_entry(i);
    put_str_white("        ", 5, 20);
    if (st->stock_count > PAGE) {
        put_str_white("-more-", entry_row(k), 3);
        put_str_white(format_shared("(Page %d)", list_top / PAGE + 1), 5, 20);
    }
}

void show_store_screen() {
    Term_clear();
    draw_titles();
    show_store_gold();
    show_stock_page();
}

bool choose_stock_item(int* i, const char* prompt, int first, int last) {
    int key = 0;
    // A remembered answer is used only if it still fits this page; otherwise the player is asked.
    if (repeat_pull(&key) && key >= first && key <= last) {
        *i = key;
        return true;
    }
    msg_print(nullptr);
    *i = -1;
    const char* question = format_shared("(Items %c-%c, ESC to exit) %s", 'a' + first, 'a' + last, prompt);
    char shown[160];
    // The question is copied because format_shared's buffer may be filled again while the prompt
    // is up.
    format_into(shown, sizeof(shown), "%s", question);
    bool chosen = false;
    for (char c = 0; prompt_for_key(shown, &c);) {
        if (c >= 'a' + first && c <= 'a' + last) {
            *i = c - 'a';
            chosen = true;
            break;
        }
        Term_xtra(TERM_XTRA_NOISE, 0);
    }
    prt("", 0, 0);
    if (!chosen) return false;
    // Only a real choice is recorded for repeating; a cancelled prompt returns false with -1 in
    // the index.
    repeat_push(*i);
    return true;
}

void do_cmd_enter_store() {
    // The arena level's one entrance is its gate, not a store of the town.
    if (player->inside_arena) {
        arena_gate();
        return;
    }
    int index = 0;
    store_type* st = store_here(&index);
    if (!st) return;
    // The lock is tested before catch_up, so a closed store gets no maintenance from the attempt
    // to enter.
    if (st->opening_turn >= turn) {
        msg_print("The doors are locked.");
        return;
    }
    catch_up(player->town_num, index, st);
    open_store(index, st);
    const bool leave_level = store_visit_loop(false);
    // Set after the loop, so commands given inside the store cost no game time whatever they put
    // in energy_use.
    energy_use = 0;
    if (leave_level) {
        player->oldpy = player->py;
        player->oldpx = player->px;
        player->leaving = TRUE;
    }
    close_store();
}

void enter_home_remote() {
    // Outside any town the number is 0, and the home of town 1 is opened instead.
    const int town = player->town_num ? player->town_num : 1;
    store_type* st = town_store(town, STORE_HOME);
    if (!st) {
        msg_print("You see no store here.");
        return;
    }
    if (st->opening_turn >= turn) {
        msg_print("The doors are locked.");
        return;
    }
    catch_up(town, STORE_HOME, st);
    open_store(STORE_HOME, st);
    store_visit_loop(true);
    close_store();
}
