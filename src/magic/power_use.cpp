// The power use check and the frame every innate power runs in.
#include "magic/power_use.h"

#include <algorithm>

#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "magic/player_damage.h"
#include "magic/power_effects.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// Using a power is a chain of refusals, then a payment, then a roll. activate_power checks the
// power's table row, runs the built-in effect and turns to the script hook if there is none; an
// effect can check a sub-power through the same code with a temporary row. The payment for cost 10
// is 6 to 10 points, taken from mana when the pool covers the full cost and from hit points
// otherwise. Refusals set energy_use to 0, while a payment sets it to 100 before the roll, so a
// failure still takes the turn.
void pay_for_power(int cost) {
    const int p = rand_div_int(cost / 2) + cost / 2 + 1;
    if (player->csp < cost)
        take_hit(p, "concentrating too hard");
    else
        player->csp = s16(player->csp - p);
}

void note_power_pools() {
    player->redraw |= PR_HP | PR_MANA;
    player->window |= PW_PLAYER;
}

} // namespace

int power_use_difficulty(const power_type* power) {
    int d = power->diff;
    if (player->stun)
        d += player->stun;
    else if (player->lev > power->level)
        d -= std::min((player->lev - power->level) / 3, 10);
    return std::max(d, 5);
}

bool check_power_use(const power_type* power) {
    const int cost = power->cost;
    // A power without a cost passes at once, with no level test, confusion test or roll, and
    // leaves energy_use as it was.
    if (!cost) return true;
    if (player->lev < power->level) {
        msg_printf("You need to attain level %d to use this power.", int(power->level));
        energy_use = 0;
        return false;
    }
    if (player->confused) {
        msg_print("You are too confused to use this power.");
        energy_use = 0;
        return false;
    }
    // The question comes only when neither mana nor hit points reach the cost.
    if (player->csp < cost && player->chp < cost &&
        !get_check("Really use the power in your weakened state? ")) {
        energy_use = 0;
        return false;
    }
    const int d = power_use_difficulty(power);
    pay_for_power(cost);
    energy_use = 100;
    note_power_pools();
    // A script's power may name any stat byte: one outside the six rolls as the weakest stat would.
    const int stat = power->stat < STAT_COUNT ? player->stat_cur[power->stat] : 0;
    // With difficulty 12 the stat's roll must reach a number from 7 to 12; a stat of 17 rolls 1 to
    // 17.
    if (1 + rand_div_int(stat) >= rand_div_int(d / 2) + d / 2 + 1) return true;
    if (flush_failure) flush();
    msg_print("You've failed to concentrate hard enough.");
    return false;
}

bool check_sub_power_use(int level, int cost, int stat, int diff) {
    const power_type sub = {.name = "",
                            .desc = nullptr,
                            .gain_text = nullptr,
                            .lose_text = nullptr,
                            .level = byte(level),
                            .cost = byte(cost),
                            .stat = byte(stat),
                            .diff = byte(diff)};
    return check_power_use(&sub);
}

void activate_power(int power) {
    // Both protections end before the check, so even a refused power costs them.
    if (player->invuln) set_invuln(0);
    if (player->disrupt_shield) set_disrupt_shield(0);
    if (!check_power_use(&power_table[power])) return;
    if (!power_effect(power) && !process_hooks(HOOK_ACTIVATE_POWER, "(d)", power)) {
        msg_printf("Warning power_activate() called with invalid power(%d).", power);
        energy_use = 0;
    }
    // The effect may have changed the pools after the check noted them, so they are noted again.
    note_power_pools();
}
