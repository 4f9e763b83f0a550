// The actions of a town building: the owner's attitude, the action lines and the action dispatcher.
#include "game/building_actions.h"

#include <string>

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/screen_save.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/screen_text.h"
#include "game/arena.h"
#include "game/bounties.h"
#include "game/building_services.h"
#include "game/casino.h"
#include "game/inn.h"
#include "game/store_commands.h"
#include "game/stores.h"
#include "game/store_type.h"
#include "gamedata/options.h"
#include "platform/display.h"
#include "gamedata/store_info.h"
#include "interface/file_viewer.h"
#include "interface/score_screens.h"
#include "magic/identify_pack.h"
#include "magic/item_recharge.h"
#include "magic/player_effects.h"
#include "magic/recall_dungeon.h"
#include "magic/stat_changes.h"
#include "objects/equipment_slots.h"
#include "objects/object_flags.h"
#include "objects/symbol_query.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// Shows the actions a building offers and runs the one chosen. Both paths find the action through
// the store's type and let the owner's attitude settle its price and the right to use it. That
// attitude comes from race and class bits spread over two 32-bit words, so number 35 is bit 3 of
// the second word. A chosen action passes the tests of right, loan and purse, then its code is
// looked up in a table of services or handed to the scripts. The price is taken only after the
// service has run.
bool bit_in(const u32 words[2], int n) {
    return n >= 0 && n < 64 && (words[n / 32] >> (n % 32)) & 1U;
}

} // namespace

// A missing store or an owner outside the table counts as neutral. Liked and hated can both hold,
// say for a liked race with a hated class, so callers have to decide which one wins.
bool owner_attitude_is(const store_type* store, int attitude) {
    if (!store || store->owner >= max_ow_idx) return attitude == OWNER_NEUTRAL;
    const owner_type& o = ow_info[store->owner];
    const bool hated = bit_in(o.hated_races, player->prace) || bit_in(o.hated_classes, player->pclass);
    const bool liked = bit_in(o.liked_races, player->prace) || bit_in(o.liked_classes, player->pclass);
    switch (attitude) {
    case OWNER_HATED:
        return hated;
    case OWNER_LIKED:
        return liked;
    default:
        return !hated && !liked;
    }
}

namespace {

// Null covers each way a slot can lead nowhere: no store, an unknown type, a slot out of range, or
// an action number outside `ba_info`. Callers then skip or refuse the slot.
const store_action_type* slot_action(const store_type* store, int slot) {
    if (!store || store->type_index >= max_st_idx || slot < 0 || slot >= STORE_ACTIONS) return nullptr;
    const s16 a = st_info[store->type_index].actions[slot];
    return a >= 0 && a < max_ba_idx ? &ba_info[a] : nullptr;
}

// The price of an action for this player: liking wins over hating.
s32 action_price(const store_type* store, const store_action_type* a) {
    // The costs are stored in the order hated, liked, neutral. Liking is asked first, which
    // settles the case where both hold.
    if (owner_attitude_is(store, OWNER_LIKED)) return a->costs[1];
    if (owner_attitude_is(store, OWNER_HATED)) return a->costs[0];
    return a->costs[2];
}

struct action_look {
    byte colour;
    // Holds its own copy of the text, so the line that prints it can format again without
    // disturbing it.
    std::string price;
};

// Has to agree with the tests in `do_building_action`: access 0 is open to all, 1 to all but the
// hated, and any other value to the liked alone. A change to the rights there needs the same
// change here.
action_look action_line_look(const store_type* store, const store_action_type* a) {
    const bool liked = owner_attitude_is(store, OWNER_LIKED);
    const bool hated = owner_attitude_is(store, OWNER_HATED);
    const bool neutral = !liked && !hated;
    auto priced = [](byte c, int cost) { return action_look{c, format_shared("(%dgp)", cost)}; };
    const action_look closed{TERM_L_DARK, "(closed)"};
    const action_look free{TERM_WHITE, ""};
    // Comes before the access tests because a liked player is let in at each access value, so a
    // zero cost is enough to show the line as free.
    if (liked && a->costs[1] == 0) return free;
    if (a->access == 0) {
        if ((hated && a->costs[0] == 0) || (neutral && a->costs[2] == 0)) return free;
        if (liked) return priced(TERM_L_GREEN, a->costs[1]);
        if (hated) return priced(TERM_RED, a->costs[0]);
        return priced(TERM_YELLOW, a->costs[2]);
    }
    if (a->access == 1) {
        // A hated player is left out of this test on purpose of the access rule: even a zero cost
        // for them shows as closed below.
        if (neutral && a->costs[2] == 0) return free;
        if (liked) return priced(TERM_L_GREEN, a->costs[1]);
        if (hated) return closed;
        return priced(TERM_YELLOW, a->costs[2]);
    }
    return liked ? priced(TERM_L_GREEN, a->costs[1]) : closed;
}

// The result is TRUE each time, so that a caller can show the message and return FALSE in one
// statement with `!refused(...)`.
bool refused(const char* text) {
    msg_print(text);
    msg_print(nullptr);
    return true;
}

// Codes the loan lock lets through while a loan is due.
bool allowed_under_loan(int code) {
    // These are the bounty office (38 to 41), selling, examining and stealing (43, 45, 46) and
    // paying the loan (53). Purchasing, code 44, is left out, so a debtor can still raise money
    // but not spend it in the store.
    switch (code) {
    case 38:
    case 39:
    case 40:
    case 41:
    case 43:
    case 45:
    case 46:
    case 53:
        return true;
    default:
        return false;
    }
}

// How an action's price is taken: never, always, or when its service reports success.
enum building_charge { CHARGE_NEVER, CHARGE_ALWAYS, CHARGE_ON_SUCCESS };

struct building_code {
    // Both ends are included; a single code has the same number twice.
    int first, last; // the codes of the row
    // price: what the dispatcher takes afterwards, which an action spending the purse itself keeps back
    bool (*run)(int code, s32 price);
    building_charge charge;
    bool result; // the service's answer is also the action's (TRUE leaves the level)
};

bool show_building_help(int, s32) {
    screen_save();
    show_file("bldg.txt", nullptr, 0, 0);
    screen_load();
    return true;
}

// The quest-information feature of the code (code + 69), searched column by column.
bool quest_giver_code(int code, s32) {
    // Code 6 looks for feature 75, and codes 47 to 49 for 116 to 118.
    const int feat = code + 69;
    // The outermost grids are skipped, and the first match ends the search, so with two such
    // features the one in the leftmost column is used.
    for (int x = 1; x < cur_wid - 1; x++)
        for (int y = 1; y < cur_hgt - 1; y++)
            if (cave_grid[y][x].feat == feat) return quest_giver_action(y, x);
    msg_printf("ERROR: no quest info feature found: %d", feat);
    return false;
}

bool heal_body(int, s32) {
    hp_player(200);
    set_poisoned(0);
    set_blind(0);
    set_confused(0);
    set_cut(0);
    set_stun(0);
    return true;
}

bool heal_and_break_black_breath(int code, s32) {
    // Shares the cure with the cheaper service; the price argument is unused there, so 0 will do.
    heal_body(code, 0);
    if (player->black_breath) {
        msg_print("The hold of the Black Breath on you is broken!");
        player->black_breath = FALSE;
    }
    return true;
}

bool charge_recall(int, s32) {
    player->word_recall = 1;
    msg_print("The air about you becomes charged...");
    return true;
}

bool reset_and_charge_recall(int code, s32) {
    // The recall is charged only after a successful reset. A failed one yields FALSE, and the
    // table's CHARGE_ON_SUCCESS then leaves the purse alone.
    return reset_recall(false) && charge_recall(code, 0);
}

bool restore_stats(int, s32) {
    bool any = false;
    // The call stands before `any` in the test, so each of the six stats is tried even after one
    // was restored. The price is due if at least one was.
    for (int s = 0; s < 6; s++)
        any = do_res_stat(s, true) || any;
    return any;
}

// Turns the code into a range of equipment slots and an item type, where 0 sets no single type.
// The default serves code 31, the only other one the table sends here.
bool improve_for(int code, s32) {
    switch (code) {
    case 23:
        return improve_equipment(INVEN_WIELD, INVEN_WIELD, 0, false);
    case 24:
        return improve_equipment(INVEN_BODY, INVEN_FEET, 0, true);
    case 30:
        return improve_equipment(0, INVEN_WIELD, TV_ARROW, false);
    default:
        return improve_equipment(INVEN_BOW, INVEN_BOW, TV_BOW, false);
    }
}

bool identify_all(int, s32) {
    identify_pack();
    // Used here for its message and pause alone; nothing is refused.
    refused("Your possessions have been identified.");
    return true;
}

bool plaques(int, s32) {
    // Works on the current store's index, as actions are not handed the store itself.
    display_plaques(current_store_index);
    return true;
}

bool race_scores(int, s32) {
    display_race_scores();
    return true;
}

bool end_mimic_form(int, s32) {
    set_mimic(0, 0, 0);
    return true;
}

bool arena(int code, s32) {
    arena_action(code);
    return true;
}

bool casino(int code, s32) {
    // The answer has no effect: the table neither charges for these codes nor passes their result
    // on.
    return casino_game(code);
}

bool inn(int code, s32) {
    // The inn's answer decides whether the price is paid, but does not leave the level.
    return inn_action(code);
}

// Gives code 7 a row of its own; without one the code would be passed to the scripts.
bool nothing(int, s32) {
    return true;
}

bool bounty_office(int code, s32) {
    static void (*const services[])() = {list_bounties, sell_bounty_corpse, show_hunting_quest,
                                         turn_in_hunting_corpse};
    // The code is the index, so 40 picks entry 2, the hunting quest. Nothing checks the range
    // here: the table's row must stay at 38 to 41, in step with this list.
    services[code - 38]();
    return true;
}

bool trading(int code, s32) {
    static void (*const actions[])() = {store_cmd_sell, store_cmd_purchase, store_cmd_examine,
                                        store_cmd_steal};
    // Indexed like the bounty office: 43 sells, 44 purchases, 45 examines and 46 steals.
    actions[code - 43]();
    return true;
}

bool ordering(int, s32 price) {
    // The service is told the price because the dispatcher takes it only afterwards, so the order
    // has to leave that much in the purse.
    order_item(price);
    return true;
}

bool fate_reading(int, s32) {
    building_read_fate();
    return true;
}

bool identify_one(int, s32) {
    // The price is due whatever this answers, as the row is marked CHARGE_ALWAYS.
    return identify_service();
}

// The research answers FALSE once a race was shown: that is the visit the player pays for.
bool research(int, s32) {
    return !research_monster();
}

bool weapons_compared(int, s32) {
    return compare_weapons();
}

bool recharge_for(int, s32) {
    return recharge(80);
}

// Charged whenever the loan was offered, a loan of nothing included; not when one is already owed.
bool loan_taken(int, s32) {
    return building_take_loan();
}

bool loan_payment(int, s32 price) {
    // As with ordering, the payment must keep back the action's own price, which is still to be
    // taken.
    building_pay_loan(price);
    return true;
}

// Every built-in action code but the script ones, with how its price is taken and whether the
// service's answer is the action's (TRUE leaves the level).
const building_code building_codes[] = {
    {.first = 1, .last = 1, .run = identify_one, .charge = CHARGE_ALWAYS, .result = false},
    {.first = 2, .last = 2, .run = show_building_help, .charge = CHARGE_NEVER, .result = false},
    {.first = 3, .last = 3, .run = race_scores, .charge = CHARGE_NEVER, .result = false},
    {.first = 5, .last = 5, .run = plaques, .charge = CHARGE_NEVER, .result = false},
    {.first = 6, .last = 6, .run = quest_giver_code, .charge = CHARGE_NEVER, .result = true},
    {.first = 7, .last = 7, .run = nothing, .charge = CHARGE_NEVER, .result = false},
    {.first = 8, .last = 10, .run = arena, .charge = CHARGE_NEVER, .result = false},
    {.first = 11, .last = 11, .run = plaques, .charge = CHARGE_NEVER, .result = false},
    {.first = 12, .last = 16, .run = casino, .charge = CHARGE_NEVER, .result = false},
    {.first = 17, .last = 19, .run = inn, .charge = CHARGE_ON_SUCCESS, .result = false},
    {.first = 20, .last = 20, .run = research, .charge = CHARGE_ON_SUCCESS, .result = false},
    {.first = 21, .last = 21, .run = weapons_compared, .charge = CHARGE_ON_SUCCESS, .result = false},
    {.first = 22, .last = 22, .run = plaques, .charge = CHARGE_NEVER, .result = false},
    {.first = 23, .last = 24, .run = improve_for, .charge = CHARGE_ON_SUCCESS, .result = false},
    {.first = 25, .last = 25, .run = recharge_for, .charge = CHARGE_ON_SUCCESS, .result = false},
    {.first = 26, .last = 26, .run = identify_all, .charge = CHARGE_ALWAYS, .result = false},
    {.first = 28, .last = 28, .run = heal_body, .charge = CHARGE_ALWAYS, .result = false},
    {.first = 29, .last = 29, .run = restore_stats, .charge = CHARGE_ON_SUCCESS, .result = false},
    {.first = 30, .last = 31, .run = improve_for, .charge = CHARGE_ON_SUCCESS, .result = false},
    {.first = 33, .last = 33, .run = charge_recall, .charge = CHARGE_ALWAYS, .result = false},
    {.first = 34, .last = 34, .run = reset_and_charge_recall, .charge = CHARGE_ON_SUCCESS, .result = false},
    {.first = 37, .last = 37, .run = end_mimic_form, .charge = CHARGE_ALWAYS, .result = false},
    {.first = 38, .last = 41, .run = bounty_office, .charge = CHARGE_NEVER, .result = false},
    {.first = 42, .last = 42, .run = fate_reading, .charge = CHARGE_ALWAYS, .result = false},
    {.first = 43, .last = 46, .run = trading, .charge = CHARGE_NEVER, .result = false},
    {.first = 47, .last = 49, .run = quest_giver_code, .charge = CHARGE_NEVER, .result = true},
    {.first = 50, .last = 50, .run = heal_and_break_black_breath, .charge = CHARGE_ALWAYS, .result = false},
    {.first = 51, .last = 51, .run = ordering, .charge = CHARGE_ALWAYS, .result = false},
    {.first = 52, .last = 52, .run = loan_taken, .charge = CHARGE_ON_SUCCESS, .result = false},
    {.first = 53, .last = 53, .run = loan_payment, .charge = CHARGE_ALWAYS, .result = false},
};

// Null means the code belongs to the scripts. Between 1 and 53 those are 4, 27, 32, 35 and 36. The
// first matching row wins, so rows must not overlap.
const building_code* building_code_row(int code) {
    for (const building_code& row : building_codes)
        if (code >= row.first && code <= row.last) return &row;
    return nullptr;
}

// A code the engine leaves to the module's scripts: the first callback that answers decides.
bool run_script_code(int code, bool* charged) {
    // With no answer `charged` is left untouched, so it relies on the caller having set it to
    // FALSE. An answer brings two numbers, whether to charge and whether to leave the level, and
    // only their low bytes count: 256 reads as FALSE.
    if (!process_hooks_results(HOOK_BUILDING_ACTION, "dd", "(d)", code)) return false;
    *charged = (hook_results[0].num & 0xFF) != 0;
    return (hook_results[1].num & 0xFF) != 0;
}

// Runs the action of the code; *charged when its price is to be paid.
bool run_action_code(int code, s32 price, bool* charged) {
    const building_code* row = building_code_row(code);
    if (!row) return run_script_code(code, charged);
    // The service runs before the charge is settled, since its answer may decide it.
    const bool ok = row->run(code, price);
    *charged = row->charge == CHARGE_ALWAYS || (row->charge == CHARGE_ON_SUCCESS && ok);
    // A successful service leaves the level only where its row says so; for the others the answer
    // stops here.
    return row->result && ok;
}

} // namespace

void show_building_actions(const store_type* store) {
    for (int i = 0; i < STORE_ACTIONS; i++) {
        const store_action_type* a = slot_action(store, i);
        // A dot as the letter hides the action, and its place on the screen stays blank.
        if (!a || a->letter == '.') continue;
        const action_look look = action_line_look(store, a);
        // Two slots share a row: without the graph, slots 0 and 1 stand on row 21, and 2 and 3 on
        // row 22. A zoom factor of 1 gives the same 21, and each further step moves the list down
        // by 12.
        const int row = (show_store_graph ? zoom_factor * 12 + 9 : 21) + i / 2;
        // Even slots go to the left column and odd ones to the right. The text after the letter
        // starts two columns on, behind the blank and the letter.
        const int col = i % 2 ? 47 : 17;
        c_put_str(TERM_YELLOW, format_shared(" %c", a->letter), row, col);
        c_put_str(look.colour, format_shared(") %s %s", ba_name ? ba_name + a->name : "", look.price.c_str()),
                  row, col + 2);
    }
}

// Returns TRUE only when the action asks to leave the level; a refusal and an ordinary finished
// service both give FALSE. The tests run in a fixed order, right, loan, purse, and the first that
// fails gives the message.
bool do_building_action(store_type* store, int slot) {
    const store_action_type* a = slot_action(store, slot);
    if (!a) return false;
    const int code = a->action;
    const s32 price = action_price(store, a);
    // Needed beside the hated test so that a player both liked and hated keeps the right, matching
    // the price and the line shown.
    const bool liked = owner_attitude_is(store, OWNER_LIKED);
    // Access values past 2 are shown as liked-only, and refused the same way.
    const bool no_right =
        a->access == 1 ? owner_attitude_is(store, OWNER_HATED) && !liked : a->access != 0 && !liked;
    if (no_right) {
        msg_print("You have no right to choose that!");
        msg_print("");
        return false;
    }
    // A loan locks the building only once its time has run down to 0; until then a debtor is
    // served as usual.
    if (player->loan && !player->loan_time && !allowed_under_loan(code))
        return !refused("You are not allowed to do that until you have paid back your loan.");
    // Having exactly the price is enough. The test covers each action, including those whose row
    // later takes nothing.
    if (player->au < price) return !refused("You do not have the gold!");
    // Starts FALSE because a script code that nobody answers does not set it.
    bool charged = false;
    const bool result = run_action_code(code, price, &charged);
    // Taken after the action, from whatever the purse then holds, which is why services that spend
    // gold themselves were given the price.
    if (charged && price) player->au -= price;
    // A wager, a loan or its payment changes the purse without a price, and the casino's games put
    // back the screen of before the game: the gold shown is redrawn after every action.
    show_store_gold();
    return result;
}
