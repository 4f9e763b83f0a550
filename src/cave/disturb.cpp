// Interrupting what the player repeats.
#include "cave/disturb.h"

#include "foundation/inkey.h"
#include "game/player_turn.h"
#include "gamedata/options.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/running.h"

// Stops what the player is repeating and requests the updates each stop calls for. Each block acts
// only if its activity is under way, so an idle call adds no pending work.
void disturb(int stop_search, int) {
    if (command_repeat) {
        command_repeat = 0;
        player->redraw |= PR_STATE;
    }
    if (resting) {
        resting = 0;
        player->redraw |= PR_STATE;
    }
    if (running) {
        running = 0;
        player->update |= PU_TORCH;
    }
    if (stop_search && player->searching) {
        player->searching = FALSE;
        player->update |= PU_BONUS;
        player->redraw |= PR_STATE;
    }
    // Depends on the option alone, even when nothing was interrupted.
    if (flush_disturb) flush();
}
