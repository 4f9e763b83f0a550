// Entering and leaving the overview map, and regenerating the level.
#include "magic/wild_mode.h"

#include "foundation/messages.h"
#include "game/world_steps.h"
#include "gamedata/options.h"
#include "player/player_type.h"

namespace {

// Both commands share one ending: an autosave if autosave_l is set, then the leaving flag, so the
// save is made before the level is marked for leaving.
void autosave_if_wanted() {
    if (autosave_l) world_autosave();
}

} // namespace

void change_wild_mode() {
    if (player->immovable && !player->wild_mode) msg_print("Hum, blinking there will take time.");
    // A pending recall bars only the way in; from the overview map the player can still come back.
    if (player->word_recall && !player->wild_mode) {
        msg_print("You will soon be recalled.");
        return;
    }
    player->wild_mode = !player->wild_mode;
    autosave_if_wanted();
    player->leaving = 1;
}

void alter_reality() {
    msg_print("The world changes!");
    autosave_if_wanted();
    player->leaving = 1;
}
