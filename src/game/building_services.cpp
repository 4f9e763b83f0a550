// The small building services: identifying an item, reading fate, taking and paying back a loan.
#include "game/building_services.h"

#include <algorithm>

#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "game/building_helpers.h"
#include "magic/item_identify.h"
#include "objects/object_value.h"
#include "player/fates.h"
#include "player/player_type.h"

namespace {

constexpr int FATE_DRAWS = 1000;
constexpr s32 LOAN_MAX = 100000;
constexpr s32 GOLD_MAX = 999999999;

// What the player owns: every pack and equipment object at its real value, and the gold, in 64 bits
// (52 valuable slots can pass 2^31) clamped to the gold range.
s32 player_worth() {
    s64 worth = player->au;
    for (const object_type& o : player->inventory_real)
        if (o.k_idx) worth += object_value_real(&o);
    return s32(std::clamp<s64>(worth, 0, INT32_MAX));
}

} // namespace

bool identify_service() {
    clear_rows(5, 18);
    identify_fully();
    return true;
}

void building_read_fate() {
    for (int i = 0; i < FATE_DRAWS; i++) {
        fate_type& f = fates[rand_div_int(MAX_FATES)];
        if (!f.kind || f.know) continue;
        f.know = TRUE;
        msg_print("You know a little more of your fate.");
        msg_print(nullptr);
        return;
    }
    msg_print("Well, you have no fate, anyway I'll keep your money!");
    msg_print(nullptr);
}

bool building_take_loan() {
    if (player->loan) {
        msg_print("You already have a loan!");
        msg_print(nullptr);
        return false;
    }
    msg_printf("You have a loan of %i.", 0);
    const s32 amount = std::min(get_quantity("How much would you like to get? ", player_worth()), LOAN_MAX);
    player->loan += amount;
    // Gold past the cap is not given; gold already above it is not taken away.
    player->au = s32(std::max<s64>(player->au, std::min<s64>(s64(player->au) + amount, GOLD_MAX)));
    player->loan_time += amount;
    msg_printf("You receive %i gold pieces", amount);
    msg_print(nullptr);
    return true;
}

void building_pay_loan(s32 price) {
    msg_printf("You have a loan of %i.", player->loan);
    s32 amount = get_quantity("How much would you like to pay back?", player->loan);
    // The action's price is taken after the payment, so the payment may use only the gold beyond it.
    amount = std::min({amount, player->au - price, player->loan});
    amount = std::max(amount, 0);
    player->loan -= amount;
    player->au -= amount;
    if (player->loan_time) player->loan_time = std::max(player->loan_time, player->loan / 2);
    if (!player->loan) player->loan_time = 0;
    msg_printf("You pay back %i gold pieces", amount);
    msg_print(nullptr);
}
