// Quitting or retiring the character.
#include "interface/quit_command.h"

#include <cstdio>

#include "foundation/inkey.h"
#include "foundation/prompts.h"
#include "foundation/screen_text.h"
#include "interface/game_end.h"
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
    game_running = FALSE;
    character_dead = TRUE;
    player->leaving = TRUE;
    std::snprintf(death_cause, sizeof(death_cause), "%s", "Quitting");
}
