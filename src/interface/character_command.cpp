// The character sheet command: its six pages, the name, the dump to a file, and the tactic and
// movement steps.
#include <cstdio>

#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "interface/character_dump.h"
#include "interface/character_sheet.h"
#include "interface/commands.h"
#include "interface/player_name.h"
#include "interface/savefile_names.h"
#include "interface/small_commands.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Runs the character sheet as a loop that draws a page, reads one key and acts on it until escape.
// Page changes only move a counter, which is wrapped at the top of the next round; the other keys
// call out to the name prompt, the dump or the tactic steps. The screen is saved before the loop
// and restored after it, and full_screen_active is raised for the same span.
#define SHEET_PAGES 6

void file_character() {
    char prompt[256];
    character_dump_prompt(prompt, sizeof(prompt));
    char name[81];
    format_into(name, sizeof(name), "%s.txt", player_name);
    if (!get_string(prompt, name, 80)) return;
    // An empty name, or one starting with a space, ends the request without a dump or a message.
    if (name[0] && name[0] != ' ') write_character_dump(name, 0);
}

// A key of page 0's own: the tactic and movement steps. False for any other key.
bool tactic_key(char k) {
    switch (k) {
    case 't':
        change_tactic(-1);
        return true;
    case 'T':
        change_tactic(1);
        return true;
    case 'e':
        change_movement(-1);
        return true;
    case 'E':
        change_movement(1);
        return true;
    default:
        return false;
    }
}

} // namespace

void do_cmd_character() {
    full_screen_active++;
    Term_save();
    int page = 0;
    while (true) {
        // The remainder of a negative number is negative in C++, hence the added SHEET_PAGES: 'p'
        // on page 0 gives -1, then -1 + 6 = 5, the last page; 'n' on page 5 gives 6, then 0.
        page = ((page % SHEET_PAGES) + SHEET_PAGES) % SHEET_PAGES;
        display_player(page);
        if (page == 0) c_put_str(TERM_WHITE, "['t/T' to change tactics, 'e/E' to change movement]", 22, 14);
        c_put_str(TERM_WHITE, "['c' to change name, 'f' to file, 'p' for previous, 'n' for next, or ESC]", 23,
                  4);
        char k = inkey();
        if (k == KEY_ESCAPE) break;
        if (k == 'c')
            ask_player_name();
        else if (k == 'f')
            file_character();
        else if (k == 'n')
            page++;
        else if (k == 'p')
            page--;
        else if (page != 0 || !tactic_key(k))
            ring_error_bell();
        msg_print(nullptr);
    }
    Term_load();
    full_screen_active--;
    // The bits are added to those already pending, and must be set before the call below that
    // handles them.
    player->redraw |= PR_EXTRA | PR_BASIC | PR_MAP | PR_WIPE;
    process_pending_flags();
}
