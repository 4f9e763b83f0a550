// The inn: a room by night (by day for the undead), a meal, and a rumour heard at the bar.
#include "game/inn.h"

#include "foundation/game_time.h"
#include "foundation/messages.h"
#include "game/bounties.h"
#include "game/game_state.h"
#include "interface/text_line_readers.h"
#include "player/derived_helpers.h"
#include "player/mimic_forms.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "player/timed_effects.h"

namespace {

// The hours of 6 to 17 are day.
bool is_day(s32 t) {
    const s32 hour = bst(BST_HOUR, t);
    return hour >= 6 && hour <= 17;
}

bool refuse_room(const char* why) {
    msg_print(why);
    msg_print(nullptr);
    return false;
}

// Sleeping moves the game clock on: an ordinary guest coming at hour 22 wakes at hour 6, a vampire
// coming at hour 10 wakes at hour 18. A refusal changes neither the clock nor the player's
// condition.
bool rent_room() {
    const bool vampire = inn_guest_is_vampire();
    if (!vampire && is_day(turn)) return refuse_room("The rooms are available only at night.");
    if (vampire && !is_day(turn))
        return refuse_room("The rooms are available only at daylight for the Undeads.");
    if (player->poisoned > 0 || player->cut > 0) {
        msg_print("You need a healer, not a room.");
        msg_print(nullptr);
        msg_print("Sorry, but don't want anyone dying in here.");
        return false;
    }
    // The clock runs by minutes until the guest's time of waking.
    while (is_day(turn) == vampire)
        turn += GAME_TURNS_MINUTE;
    player->chp = player->mhp;
    player->csp = player->msp;
    set_blind(0);
    set_confused(0);
    player->stun = 0;
    msg_print(vampire ? "You awake refreshed for the new night." : "You awake refreshed for the new day.");
    // Flags the level to be left, with the present position kept in oldpx and oldpy.
    player->leaving = 1;
    player->oldpx = player->px;
    player->oldpy = player->py;
    // Reached only after a completed stay, not on a refusal.
    select_bounties();
    return true;
}

bool serve_food() {
    if (inn_guest_is_vampire()) {
        msg_print("You're a vampire and I don't have any food for you!");
        // A vampire turned away still yields true, unlike a guest refused a room.
        return true;
    }
    msg_print("The barkeep gives you some gruel and a beer.");
    msg_print(nullptr);
    set_food(14999);
    return true;
}

bool tell_rumour() {
    char rumour[TEXT_LINE_SIZE];
    // Zero means a line was read; on another result the buffer is not printed, as nothing here has
    // filled it.
    if (get_rnd_line("rumors.txt", rumour) == 0) msg_print(rumour);
    msg_print(nullptr);
    return true;
}

} // namespace

// Either the race flag or the current mimic form is enough. The form must be above 0, so that a
// look-up giving 0 cannot match a mimic_form of 0.
bool inn_guest_is_vampire() {
    if (player_has_pr1(PR1_VAMPIRE)) return true;
    const int form = get_mimic_form("Vampire");
    return form > 0 && player->mimic_form == form;
}

// A result of false means either a refused room or a code outside 17 to 19.
bool inn_action(int code) {
    switch (code) {
    case 17:
        return rent_room();
    case 18:
        return serve_food();
    case 19:
        return tell_rumour();
    default:
        return false;
    }
}
