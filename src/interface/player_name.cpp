// The character's name: the prompt on the character sheet.
#include "interface/player_name.h"

#include <cstdio>
#include <cstring>

#include "foundation/colors.h"
#include "foundation/line_editor.h"
#include "foundation/screen_text.h"
#include "interface/character_sheet.h"

// Edits a copy of the name, so Escape leaves player_name untouched, then rechecks savefile_base
// without changing the path and redraws the name padded to the full field, which covers a longer
// old one.
void ask_player_name() {
    clear_from(22);
    put_str_white("[Enter your player's name above, or hit ESCAPE]", 23, 2);
    char name[PLAYER_NAME_SIZE];
    std::snprintf(name, sizeof(name), "%s", player_name);
    for (;;) {
        move_cursor(2, 9);
        if (!askfor_aux(name, SHEET_NAME_WIDTH)) break;
        // Skipping the blanks lands on the terminator when nothing else was typed, and the loop
        // asks again.
        if (name[std::strspn(name, " ")]) {
            std::snprintf(player_name, sizeof(player_name), "%s", name);
            break;
        }
    }
    process_player_name(false);
    char shown[PLAYER_NAME_SIZE];
    std::snprintf(shown, sizeof(shown), "%-*.*s", SHEET_NAME_WIDTH, SHEET_NAME_WIDTH, player_name);
    c_put_str(TERM_L_BLUE, shown, 2, 9);
    clear_from(22);
}
