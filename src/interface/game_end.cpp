// The end of a game: the closing sequence run once after the game loop, and the panic save.
#include "interface/game_end.h"

#include <cstdio>
#include <ctime>

#include "cave/disturb.h"
#include "foundation/exits.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "game/play_game.h"
#include "game/savefile.h"
#include "gamedata/game_modules.h"
#include "gamedata/options.h"
#include "interface/commands.h"
#include "interface/notes.h"
#include "interface/save_command.h"
#include "interface/saved_levels.h"
#include "interface/savefile_names.h"
#include "interface/score_file.h"
#include "interface/score_screens.h"
#include "interface/text_line_readers.h"
#include "interface/tombstone.h"
#include "platform/irc.h"
#include "player/pending_work.h"
#include "player/player_type.h"

bool8& character_dead = player_dead;
bool8& game_running = game_in_progress;
bool8& autosave_running = autosave_in_progress;
char (&death_cause)[DIED_FROM_SIZE] = died_from;
bool8 closing_save_done = FALSE;

namespace {

// Leaves the chat channel, if any, with how the game ended and the module's rules.
void leave_chat(const char* how) {
    char reason[256];
    std::snprintf(reason, sizeof(reason), "%s; %s %ld.%ld.%ld rules", how, game_module ? game_module : "",
                  long(module_version[0]), long(module_version[1]), long(module_version[2]));
    irc_disconnect_reason(reason, 0);
}

void note_the_death() {
    std::time_t now = std::time(nullptr);
    char date[31];
    std::strftime(date, sizeof(date), "%Y-%m-%d at %H:%M:%S", std::localtime(&now));
    char line[256];
    std::snprintf(line, sizeof(line), "\n%s was killed by %s on %s\n", player_name, death_cause, date);
    append_note_line(line);
}

void close_dead_game() {
    if (total_winner) {
        if (take_notes) add_note_type(NOTE_WINNER);
        leave_chat("Retired");
        show_winner_crown();
    } else {
        char how[DIED_FROM_SIZE + 16];
        std::snprintf(how, sizeof(how), "Killed by %s", death_cause);
        leave_chat(how);
    }
    // The saved levels go only once the savefile holds the dead character: after a failed death save
    // the character's files stay as the last save left them.
    if (save_game()) {
        closing_save_done = TRUE;
        wipe_saved_levels();
    } else {
        msg_print("death save failed!");
        msg_print(nullptr);
    }
    show_tombstone();
    show_death_info();
    if (take_notes) note_the_death();
    stub_game_over();
    register_score();
}

void close_living_game() {
    autosave_running = FALSE;
    // Ending the program after a failed save would lose the whole session: the player may make room
    // or mend the save folder and try again.
    bool saved;
    while (!(saved = save_game_shown()) && get_check("The game could not be saved. Try again? ")) {
    }
    if (saved) closing_save_done = TRUE;
    if (take_notes) add_note_type(NOTE_SAVE_GAME);
    leave_chat("Alive... for the time being");
    prt("Press Return (or Escape).", 0, 40);
    if (inkey() != KEY_ESCAPE) predict_score();
}

} // namespace

void close_game() {
    cmovie_stop();
    process_pending_flags();
    msg_print(nullptr);
    flush();
    stop_signals_ignore();
    full_screen_active = 1;
    score_file_open(2);
    if (character_dead)
        close_dead_game();
    else
        close_living_game();
    score_file_close();
    stop_signals_restore();
}

void emergency_save() {
    if (!character_ready || closing_save_done) quit("panic");
    message_shown = FALSE;
    prt("", 0, 0);
    disturb(1, 0);
    // A character below 0 hit points is kept alive, so the panic save can be played on.
    if (player->chp < 0) character_dead = FALSE;
    panic_save = 1;
    stop_signals_ignore();
    std::snprintf(death_cause, sizeof(death_cause), "(panic save)");
    if (!save_game()) quit("panic save failed!");
    quit("panic save succeeded!");
}
