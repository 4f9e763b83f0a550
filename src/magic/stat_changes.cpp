// Draining, restoring and raising a stat, with what the character feels.
#include "magic/stat_changes.h"

#include "foundation/messages.h"
#include "magic/stat_change.h"

// The three word tables are indexed by the same stat number, so their order must stay in step with
// A_STR to A_CHR.
const char* const stat_full_names[STAT_COUNT] = {"strength",  "intelligence", "wisdom",
                                                 "dexterity", "constitution", "charisma"};
const char* const stat_gain_words[STAT_COUNT] = {"strong", "smart", "wise", "dextrous", "healthy", "cute"};
const char* const stat_loss_words[STAT_COUNT] = {"weak", "stupid", "naive", "clumsy", "sickly", "ugly"};

namespace {

// Each public function here checks this first, because the number indexes both the word tables and
// the player's stat arrays.
bool is_stat(int stat) {
    return stat >= 0 && stat < STAT_COUNT;
}

bool sustained(int stat) {
    switch (stat) {
    case A_STR:
        return player->sustain_str;
    case A_INT:
        return player->sustain_int;
    case A_WIS:
        return player->sustain_wis;
    case A_DEX:
        return player->sustain_dex;
    case A_CON:
        return player->sustain_con;
    case A_CHR:
        return player->sustain_chr;
    default:
        return false;
    }
}

} // namespace

bool do_dec_stat(int stat, int mode) {
    // Scripts may name any number; only the six stats can change.
    if (!is_stat(stat)) return false;
    // A sustained stat loses nothing, yet the answer is true because the player has been told
    // something.
    if (sustained(stat)) {
        msg_printf("You feel %s for a moment, but the feeling passes.", stat_loss_words[stat]);
        return true;
    }
    // The fixed amount of 10 costs a single point at 18 or below. A stat that cannot fall further
    // gives false and no message.
    if (!dec_stat(stat, 10, mode)) return false;
    msg_printf("You feel very %s.", stat_loss_words[stat]);
    return true;
}

bool do_res_stat(int stat, bool full) {
    if (!is_stat(stat)) return false;
    // Kept from before the restore, since a full restore also lowers a current value above the
    // maximum and that needs the other message.
    int before = player->stat_cur[stat];
    if (!res_stat(stat, full)) return false;
    if (before > player->stat_max[stat])
        msg_printf("You feel your %s boost drain away.", stat_full_names[stat]);
    else
        msg_printf("You feel less %s.", stat_loss_words[stat]);
    return true;
}

bool do_inc_stat(int stat) {
    if (!is_stat(stat)) return false;
    // Restoring first makes the raise start from the maximum. Its result matters only when
    // raise_stat refuses, as at 118: the player then hears of the restoration alone.
    bool restored = res_stat(stat, true);
    if (raise_stat(stat)) {
        msg_printf("Wow!  You feel very %s!", stat_gain_words[stat]);
        return true;
    }
    if (!restored) return false;
    msg_printf("You feel less %s.", stat_loss_words[stat]);
    return true;
}
