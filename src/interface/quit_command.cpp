// Quitting or retiring the character.
#include "interface/quit_command.h"

#include <cstdio>

#include "foundation/inkey.h"
#include "foundation/prompts.h"
#include "foundation/screen_text.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "player/player_type.h"

void do_cmd_suicide() {
    flush();
    if (total_winner) {
        if (!get_check("Do you want to retire? ")) return;
    } else {
        if (!get_check("Do you really want to quit? ")) return;
        if (!noscore) {
            prt("Please verify QUITTING by typing the '@' sign: ", 0, 0);
            flush();
            char k = inkey();
            prt("", 0, 0);
            if (k != '@') return;
        }
    }
    // The level's loop ends on leaving; the game driver ends the game on the death flag.
    player_dead = true;
    player->leaving = TRUE;
    std::snprintf(died_from, sizeof(died_from), "%s", "Quitting");
}
