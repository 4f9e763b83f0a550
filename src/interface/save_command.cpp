// The save command: the player's, the automatic saves' and the closing sequence's.
#include "interface/save_command.h"

#include <cstdio>

#include "cave/disturb.h"
#include "foundation/messages.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/savefile.h"
#include "interface/commands.h"
#include "interface/game_end.h"
#include "interface/text_line_readers.h"
#include "player/pending_work.h"

bool save_game_shown() {
    panic_save = 0;
    // It saves nothing on a level that is not a special one.
    save_persistent_level();
    if (!autosave_running) disturb(1, 0);
    msg_print(nullptr);
    process_pending_flags();
    prt("Saving game...", 0, 0);
    Term_refresh();
    std::snprintf(death_cause, sizeof(death_cause), "(saved)");
    stop_signals_ignore();
    bool saved = save_game();
    stop_signals_restore();
    // A failed save says why on the top line: that message is read before the result replaces it.
    msg_print(nullptr);
    prt(saved ? "Saving game... done." : "Saving game... failed!", 0, 0);
    Term_refresh();
    std::snprintf(death_cause, sizeof(death_cause), "(alive and well)");
    return saved;
}

void do_cmd_save_game() {
    save_game_shown();
}
