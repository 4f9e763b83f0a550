// The character's name: the prompt on the character sheet.
#include "interface/player_name.h"

#include <cstdio>

#include "foundation/colors.h"
#include "foundation/line_editor.h"
#include "foundation/screen_text.h"

void ask_player_name() {
    clear_from(22);
    put_str_white("[Enter your player's name above, or hit ESCAPE]", 23, 2);
    move_cursor(2, 9);
    char name[PLAYER_NAME_SIZE];
    std::snprintf(name, sizeof(name), "%s", player_name);
    if (askfor_aux(name, PLAYER_NAME_SIZE - 1)) std::snprintf(player_name, sizeof(player_name), "%s", name);
    process_player_name(false);
    char shown[PLAYER_NAME_SIZE];
    std::snprintf(shown, sizeof(shown), "%-31.31s", player_name);
    c_put_str(TERM_L_BLUE, shown, 2, 9);
    clear_from(22);
}
