// Summoning a pet: at most twice the player's level of them at a time.
#include "magic/pet_summoning.h"

#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "magic/mage_staff.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_summon.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

int live_pets() {
    int n = 0;
    for (int i = m_max - 1; i >= 1; i--)
        if (m_list[i].r_idx && m_list[i].status == MSTATUS_PET) n++;
    return n;
}

} // namespace

void summon_pet_power() {
    const int lev = player->lev;
    if (live_pets() < 2 * lev) {
        const int bound = 80 - lev - player->stat_use[A_CHR] - player->to_s;
        // A bound of 1 or less can only draw 0, which always calls the pet.
        const int roll = bound > 1 ? rand_div_int(bound) : 0;
        if (roll < 20) summon_specific_friendly(player->py, player->px, lev, rand_div_int(lev / 2), false);
    } else {
        msg_print("You can't summon more pets");
    }
    energy_use = is_magestaff() ? 80 : 100;
    player->window |= PW_PLAYER;
}
