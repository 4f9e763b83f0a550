// The options screens. Stand-in until they are built: no option is changed, and the player is told so.
#include "interface/options_menu.h"

#include "foundation/messages.h"
#include "game/command_standin.h"

void do_cmd_options_aux(int, const char*) {
    command_not_available("The options screen");
    // The caller puts its own screen back at once: the note waits for its key first.
    msg_print(nullptr);
}
