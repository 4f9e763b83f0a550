// The actions of a town building: the owner's attitude, the action lines and the action dispatcher.
#include "game/building_actions.h"

#include <string>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/screen_text.h"
#include "game/store_commands.h"
#include "game/store_type.h"
#include "gamedata/options.h"
#include "platform/display.h"
#include "gamedata/store_info.h"
#include "player/player_type.h"

namespace {

bool bit_in(const u32 words[2], int n) {
    return n >= 0 && n < 64 && (words[n / 32] >> (n % 32)) & 1U;
}

} // namespace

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

const store_action_type* slot_action(const store_type* store, int slot) {
    if (!store || store->type_index >= max_st_idx || slot < 0 || slot >= STORE_ACTIONS) return nullptr;
    const s16 a = st_info[store->type_index].actions[slot];
    return a >= 0 && a < max_ba_idx ? &ba_info[a] : nullptr;
}

// The price of an action for this player: liking wins over hating.
s32 action_price(const store_type* store, const store_action_type* a) {
    if (owner_attitude_is(store, OWNER_LIKED)) return a->costs[1];
    if (owner_attitude_is(store, OWNER_HATED)) return a->costs[0];
    return a->costs[2];
}

struct action_look {
    byte colour;
    std::string price;
};

action_look action_line_look(const store_type* store, const store_action_type* a) {
    const bool liked = owner_attitude_is(store, OWNER_LIKED);
    const bool hated = owner_attitude_is(store, OWNER_HATED);
    const bool neutral = !liked && !hated;
    auto priced = [](byte c, int cost) { return action_look{c, format_shared("(%dgp)", cost)}; };
    const action_look closed{TERM_L_DARK, "(closed)"};
    const action_look free{TERM_WHITE, ""};
    if (liked && a->costs[1] == 0) return free;
    if (a->access == 0) {
        if ((hated && a->costs[0] == 0) || (neutral && a->costs[2] == 0)) return free;
        if (liked) return priced(TERM_L_GREEN, a->costs[1]);
        if (hated) return priced(TERM_RED, a->costs[0]);
        return priced(TERM_YELLOW, a->costs[2]);
    }
    if (a->access == 1) {
        if (neutral && a->costs[2] == 0) return free;
        if (liked) return priced(TERM_L_GREEN, a->costs[1]);
        if (hated) return closed;
        return priced(TERM_YELLOW, a->costs[2]);
    }
    return liked ? priced(TERM_L_GREEN, a->costs[1]) : closed;
}

bool refused(const char* text) {
    msg_print(text);
    msg_print(nullptr);
    return true;
}

// Codes the loan lock lets through while a loan is due.
bool allowed_under_loan(int code) {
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

// Runs the action of the code; *charged when its price is to be paid.
bool run_action_code(int code, bool* charged) {
    switch (code) {
    case 43:
        store_cmd_sell();
        return false;
    case 44:
        store_cmd_purchase();
        return false;
    case 45:
        store_cmd_examine();
        return false;
    case 46:
        store_cmd_steal();
        return false;
    case 51:
        order_item();
        *charged = true;
        return false;
    case 7:
        return false;
    default:
        msg_print("That service is not available yet.");
        return false;
    }
}

} // namespace

void show_building_actions(const store_type* store) {
    for (int i = 0; i < STORE_ACTIONS; i++) {
        const store_action_type* a = slot_action(store, i);
        if (!a || a->letter == '.') continue;
        const action_look look = action_line_look(store, a);
        const int row = (show_store_graph ? zoom_factor * 12 + 9 : 21) + i / 2;
        const int col = i % 2 ? 47 : 17;
        c_put_str(TERM_YELLOW, format_shared(" %c", a->letter), row, col);
        c_put_str(look.colour, format_shared(") %s %s", ba_name ? ba_name + a->name : "", look.price.c_str()),
                  row, col + 2);
    }
}

bool do_building_action(store_type* store, int slot) {
    const store_action_type* a = slot_action(store, slot);
    if (!a) return false;
    const int code = a->action;
    const s32 price = action_price(store, a);
    const bool liked = owner_attitude_is(store, OWNER_LIKED);
    if ((a->access == 1 && owner_attitude_is(store, OWNER_HATED) && !liked) || (a->access == 2 && !liked)) {
        msg_print("You have no right to choose that!");
        msg_print("");
        return false;
    }
    if (player->loan && !player->loan_time && !allowed_under_loan(code))
        return !refused("You are not allowed to do that until you have paid back your loan.");
    if (player->au < price) return !refused("You do not have the gold!");
    bool charged = false;
    const bool result = run_action_code(code, &charged);
    if (charged && price) {
        player->au -= price;
        show_store_gold();
    }
    return result;
}
